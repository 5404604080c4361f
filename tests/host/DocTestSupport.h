/*
 * Builds and inspects documents for tests by wrapping the usual steps of making a command, filling
 * its data interface, processing it and reading the new object from its item list. Objects are
 * passed around as UIDRef, and interfaces are fetched from them when needed. Helpers that create
 * something answer an empty reference on failure. The fixture closes all documents and deletes the
 * folders it handed out, so a derived fixture that overrides SetUp or TearDown has to call the
 * base version too.
 */
#pragma once

// Helpers of the document tests: documents built through the host's commands and
// interfaces only, as a plug-in builds them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/DocUtils.h"
#include "host/document/Documents.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/document/IText.h"
#include "host/objmodel/DataInterfaces.h"

namespace doctest {

// Runs a command and answers its result; the global error code is cleared afterwards.
inline ErrorCode Process(ICommand* cmd)
{
    ErrorCode err = CmdUtils::ProcessCommand(cmd);
    // Done after the result is stored, so a command that is meant to fail does not leave its error
    // for the next step, while the caller still sees it.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return err;
}

// Creates a command of the class, hands the values to its data interface and sets the items it
// works on. Data must declare a nested Values type and have a default interface ID. An unknown
// class records a test failure and returns a null pointer, so callers that go on must expect one.
template <class Data>
InterfacePtr<ICommand> Make(ClassID cls, const typename Data::Values& values, const UIDList& items = UIDList())
{
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
    EXPECT_TRUE(cmd) << "class 0x" << std::hex << cls.Get();
    if (!cmd) return cmd;
    InterfacePtr<Data> data(cmd, UseDefaultIID());
    EXPECT_TRUE(data);
    if (data) data->Set(values);
    cmd->SetItemList(items);
    return cmd;
}

template <class I>
InterfacePtr<I> Get(const UIDRef& ref, PMIID iid = I::kDefaultIID)
{
    IDataBase* db = ref.GetDataBase();
    return InterfacePtr<I>(db ? static_cast<I*>(db->Instantiate(ref.GetUID(), iid)) : nullptr);
}

inline UIDRef NewDocument(NewDocCmdValues v = {})
{
    InterfacePtr<ICommand> cmd = Make<INewDocCmdData>(host::kNewDocCmdBoss, v);
    // The new document's reference exists only in the item list of the processed command, so both
    // the result and the list are checked before reading it.
    if (Process(cmd) != kSuccess || cmd->GetItemList()->IsEmpty()) return {};
    return cmd->GetItemList()->GetRef(0);
}

// Closes every document the test opened and removes its folders.
class DocTest : public ::testing::Test {
protected:
    void SetUp() override { ErrorUtils::PMSetGlobalErrorCode(kSuccess); }
    void TearDown() override
    {
        // Documents are closed before their folders are deleted, so no open document loses its
        // files.
        host::CloseAllDocuments();
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        // With an error code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        for (const std::string& f : fFolders) std::filesystem::remove_all(f, ec);
    }
    // A fresh folder for the test's files.
    std::string TempFolder(const std::string& name)
    {
        namespace fs = std::filesystem;
        // The process ID keeps test programs that run at the same time apart. A second call with
        // the same name in one process empties the folder again.
        fs::path p = fs::temp_directory_path() / ("plexa-doc-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p);
        fFolders.push_back(p.string());
        return p.string();
    }

private:
    std::vector<std::string> fFolders;
};

inline std::vector<UIDRef> Pages(const UIDRef& doc)
{
    std::vector<UIDRef> out;
    InterfacePtr<IPageList> list = Get<IPageList>(doc);
    // A document without the interface gives an empty result, because the pointer is tested before
    // each use.
    for (int32 i = 0; list && i < list->GetPageCount(); ++i) out.push_back({doc.GetDataBase(), list->GetNthPageUID(i)});
    return out;
}

inline std::vector<UIDRef> Spreads(const UIDRef& doc)
{
    std::vector<UIDRef> out;
    InterfacePtr<ISpreadList> list = Get<ISpreadList>(doc);
    for (int32 i = 0; list && i < list->GetSpreadCount(); ++i) out.push_back({doc.GetDataBase(), list->GetNthSpreadUID(i)});
    return out;
}

// Pages per spread, in spread order.
inline std::vector<int32> Shape(const UIDRef& doc)
{
    std::vector<int32> out;
    // A spread carries its own page list under a separate ID, so the count covers that spread
    // alone. A single page followed by a pair gives {1, 2}.
    for (const UIDRef& s : Spreads(doc)) out.push_back(Get<IPageList>(s, host::IID_ISPREADPAGELIST)->GetPageCount());
    return out;
}

inline ErrorCode AppendSpread(const UIDRef& doc, int32 pages, bool16 startsLeft = kFalse, UIDRef master = {},
                              PMRect size = PMRect(0, 0, 612, 792))
{
    AppendSpreadCmdValues v;
    v.document = doc;
    v.pageCount = pages;
    // The command takes one rectangle for each page; all pages of the spread get the same size.
    v.pageBounds.assign(size_t(pages), size);
    v.startsLeft = startsLeft;
    InterfacePtr<ICommand> cmd = Make<IAppendSpreadCmdData>(host::kAppendSpreadCmdBoss, v);
    InterfacePtr<IUIDData> m(cmd, host::IID_IMASTERCMDDATA);
    // The master travels in a second data interface of the same command. It is set even when
    // empty, which is the default.
    m->Set(master);
    return Process(cmd);
}

inline ErrorCode DeleteSpreads(const UIDRef& doc, int32 count)
{
    UIDList list(doc.GetDataBase());
    std::vector<UIDRef> spreads = Spreads(doc);
    // Takes spreads from the front and stops at the end of the list, so a count of 5 on three
    // spreads selects three. The UIDs go into one command, so no index shifts between deletions.
    for (int32 i = 0; i < count && i < int32(spreads.size()); ++i) list.Append(spreads[size_t(i)].GetUID());
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kDeleteSpreadsCmdBoss));
    cmd->SetItemList(list);
    return Process(cmd);
}

inline UIDRef DefaultLayer(const UIDRef& doc)
{
    return {doc.GetDataBase(), Get<ILayerList>(doc)->GetNthLayerUID(0)};
}

// The spread layer of the document layer on the page's spread.
inline UIDRef PageLayer(const UIDRef& page, const UIDRef& layer)
{
    // The path runs from the page to its spread and from there to the spread layer that matches
    // the document layer. Two pages of one spread therefore share the same result.
    InterfacePtr<IHierarchy> h = Get<IHierarchy>(page);
    InterfacePtr<ISpread> spread = Get<ISpread>({page.GetDataBase(), h->GetSpreadUID()});
    InterfacePtr<IDocumentLayer> l = Get<IDocumentLayer>(layer);
    InterfacePtr<IHierarchy> sl(spread->QueryLayer(l));
    return ::GetUIDRef(sl);
}

// A frame on the page: the rectangle in page coordinates, made on the page's layer.
inline UIDRef NewFrame(const UIDRef& page, const UIDRef& layer, PMRect r, PageItemShape shape = kRectangleFrameShape)
{
    InterfacePtr<ITransform> t = Get<ITransform>(page);
    PMMatrix toPasteboard = t->GetInnerToPasteboardMatrix();
    NewPageItemCmdValues v;
    v.parent = PageLayer(page, layer);
    // Two opposite corners describe the frame. They are converted to pasteboard coordinates, so
    // the same rectangle lands at the same place on whichever page is given.
    v.points = {toPasteboard.Apply(r.LeftTop()), toPasteboard.Apply(r.RightBottom())};
    v.shape = shape;
    InterfacePtr<ICommand> cmd = Make<INewPageItemCmdData>(host::kNewPageItemCmdBoss, v);
    if (Process(cmd) != kSuccess) return {};
    return cmd->GetItemList()->GetRef(0);
}

inline UIDRef StoryOf(const UIDRef& frame) { return {frame.GetDataBase(), Get<IPageItem>(frame)->GetStoryUID()}; }

inline std::u16string StoryText(const UIDRef& story)
{
    InterfacePtr<ITextModel> m = Get<ITextModel>(story);
    return m ? m->GetText(0, m->TotalLength()).GetUTF16() : u"";
}

inline ErrorCode InsertText(const UIDRef& story, int32 at, const char* text)
{
    InterfacePtr<ITextModelCmds> cmds = Get<ITextModelCmds>(story);
    // The shared pointer owns the new string, so the command can hold on to it after this
    // function's caller is done.
    InterfacePtr<ICommand> cmd(cmds->InsertCmd(at, boost::shared_ptr<WideString>(new WideString(text))));
    return Process(cmd);
}

inline UIDRef Swatch(const UIDRef& doc, const char* name)
{
    InterfacePtr<IDocument> d = Get<IDocument>(doc);
    InterfacePtr<ISwatchList> list = Get<ISwatchList>(d->GetDocWorkSpace());
    return {doc.GetDataBase(), list->FindSwatchUID(PMString(name))};
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps line ends and zero bytes as given, and truncation lets tests reuse one
    // path for many contents. The file is closed on return, so it can be opened right after.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, without an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The document saved into folder, opened again and saved again gives the same bytes, and
// draws the same proofs; the reopened copy is closed again.
inline void ExpectReopensTheSame(IDataBase* db, const std::string& folder, const std::string& what)
{
    namespace fs = std::filesystem;
    const std::string path = folder + "/saved.json";
    std::string error;
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(host::SaveDocument(db, path, &error)) << what << ": " << error;
    IDataBase* reopened = host::Documents::Open(path, &error);
    ASSERT_NE(reopened, nullptr) << what << ": " << error;
    EXPECT_EQ(host::DocumentToJSON(reopened), ReadFile(path)) << what;
    const std::string before = folder + "/proofs-before", after = folder + "/proofs-after";
    // Proofs left by an earlier call with the same folder would otherwise be compared and counted
    // as well.
    fs::remove_all(before);
    fs::remove_all(after);
    fs::create_directories(before);
    fs::create_directories(after);
    EXPECT_TRUE(host::WriteSpreadProofs(db, before, "doc")) << what;
    EXPECT_TRUE(host::WriteSpreadProofs(reopened, after, "doc")) << what;
    size_t proofs = 0;
    for (const auto& e : fs::directory_iterator(before)) {
        // A proof missing on the reopened side reads as empty and so differs from the one drawn
        // before.
        EXPECT_EQ(ReadFile(e.path().string()), ReadFile(after + "/" + e.path().filename().string()))
            << what << ": " << e.path().filename();
        ++proofs;
    }
    // Without this, a run that drew nothing would pass, since the loop would have compared no
    // files.
    EXPECT_GT(proofs, 0u) << what;
    host::Documents::Close(reopened);
}

inline URI FileURI(const std::string& path)
{
    Utils<IURIUtils> uri;
    URI out;
    uri->IDFileToURI(IDFile(path), out);
    return out;
}

}  // namespace doctest
