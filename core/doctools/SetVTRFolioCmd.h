#pragma once

#include "host/commands/ICommand.h"

// Stores a page's folio text: the text of the command's IID_IVTRFOLIODATA goes into the
// same data on the first item of its item list (a page). Undo and redo are the host's: the
// command changes only persistent page data. The command's text starts empty.
class SetVTRFolioCmd : public Command {
public:
    explicit SetVTRFolioCmd(IPMUnknown* boss) : Command(boss) {}
    ~SetVTRFolioCmd() override = default;

protected:
    // An empty item list, or a page or command without the folio data: kFailure.
    void Do() override;
    // "0x44400SetFolio"
    PMString* CreateName() override;
};
