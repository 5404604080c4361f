/*
 * Keeps one info field with its optional script object and moves it to or from a stream. Scripting
 * is reached through gHooks, one pointer shared by all entries and tested at each use, so an entry
 * constructed before Install gets no script object from its constructor.
 */
#include "core/prefs/CKLVFieldInfo.h"

#include "core/prefs/PrefStream.h"

namespace {
const CKLVFieldScriptHooks* gHooks = nullptr;
}

void CKLVFieldScriptHooks::Install(const CKLVFieldScriptHooks* hooks) { gHooks = hooks; }
const CKLVFieldScriptHooks* CKLVFieldScriptHooks::Installed() { return gHooks; }

CKLVFieldInfo::CKLVFieldInfo()
    : ScriptObject(gHooks && gHooks->create ? gHooks->create() : nullptr),
      AuxString("0", PMString::kDontTranslateDuringCall)
{
}

// Asks for a script object of its own and does not share the source's pointer: each destructor
// releases what it holds, so a shared object would be released twice.
CKLVFieldInfo::CKLVFieldInfo(const CKLVFieldInfo& source)
    : ScriptObject(gHooks && gHooks->create ? gHooks->create() : nullptr),
      AuxString(source.AuxString),
      Name(source.Name),
      Code(source.Code),
      Enabled(source.Enabled)
{
}

CKLVFieldInfo::~CKLVFieldInfo()
{
    if (ScriptObject) ScriptObject->Release();
}

void CKLVFieldInfo::RetypeScriptObject()
{
    if (ScriptObject && gHooks && gHooks->retype) gHooks->retype(ScriptObject);
}

void CKLVFieldInfo::AttachScriptObject(IPMUnknown* setScriptObject, int32 position)
{
    if (ScriptObject && setScriptObject && gHooks && gHooks->attach)
        gHooks->attach(ScriptObject, setScriptObject, position);
}

void CKLVFieldInfo::ReadWrite(IPMStream* stream)
{
    if (!prefstream::XferText(stream, AuxString) || !prefstream::XferText(stream, Name)) return;
    // Memory order of a little-endian int32: least significant byte first.
    uchar bytes[4];
    // The bytes are filled in both directions; reading then overwrites them. Code 0x706E616D is
    // written as 6D 61 6E 70.
    for (int i = 0; i < 4; ++i) bytes[i] = uchar(uint32(Code) >> (8 * i));
    for (uchar& b : bytes) stream->XferByte(b);
    if (stream->IsReading())
        Code = int32(uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24);
    stream->XferBool(Enabled);
}
