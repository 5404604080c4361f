#pragma once

// A session whose workspace is a file of its own in a fresh folder: Restart ends the session
// and starts the next, which reads the file again; the end of the test goes back to a session
// without a workspace file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/app/HostApp.h"
#include "host/commands/ErrorUtils.h"

class WorkspaceFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("plexa-workspace-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = (dir / "workspace.plxws").string();
        Restart();
    }
    void TearDown() override
    {
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        HostApp::EndSession();
        HostApp::SetWorkspaceFile("");
        HostApp::StartSession();
        std::filesystem::remove_all(dir);
    }
    void Restart()
    {
        HostApp::EndSession();
        HostApp::SetWorkspaceFile(file);
        HostApp::StartSession();
    }

    std::filesystem::path dir;
    std::string file;
};
