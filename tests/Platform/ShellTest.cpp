// The shell and window stand-ins the web-page buttons use: the recorded
// shell start with its mask and a start made to fail, the show commands over
// the main window's minimised flag, the foreground window, finding another
// program's window by title, COM's counts and the browser-window collection.
#include <gtest/gtest.h>

#include <string>

#include "Win32/Process.h"
#include "Win32/Shell.h"
#include "Win32/Window.h"

namespace {

class ShellStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        Win32Window::ResetAll();
        Win32Shell::ResetAll();
        Win32Process::ClearShellJournal();
        // Comes after the resets, since Win32Window::ResetAll would take a window made earlier
        // with it.
        main = Win32Window::CreateMainWindow("Game");
    }
    void TearDown() override {
        Win32Shell::ResetAll();
        Win32Process::ClearShellJournal();
        Win32Window::ResetAll();
    }
    HWND main = nullptr;
};

TEST_F(ShellStandIn, AStartIsRecordedWithItsMaskAndCanBeMadeToFail) {
    // Zeroed first, so the fields not set below, hProcess among them, start out null; cbSize tells
    // the call which structure it was given.
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    // Asks for the new process's handle in hProcess; the caller then owns it and has to close it.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = "browser.exe";
    info.lpParameters = "https://example.test/";
    info.nShow = SW_SHOW;
    const int handlesBefore = Win32Process::LiveProcessHandles();
    EXPECT_TRUE(ShellExecuteExA(&info));
    // By the Windows convention a value above 32 means success and one of 32 or less is an error
    // code.
    EXPECT_GT(reinterpret_cast<std::intptr_t>(info.hInstApp), 32);
    // The start kept its process: a handle, counted until it is closed; it
    // names no process here, so it cannot be terminated.
    ASSERT_NE(info.hProcess, nullptr);
    EXPECT_EQ(Win32Process::LiveProcessHandles(), handlesBefore + 1);
    EXPECT_FALSE(TerminateProcess(info.hProcess, 1));
    EXPECT_TRUE(CloseHandle(info.hProcess));
    EXPECT_EQ(Win32Process::LiveProcessHandles(), handlesBefore);
    // CloseHandle gets the handle by value, so info.hProcess still holds the old number here and
    // the second close is tried with a stale handle.
    EXPECT_FALSE(CloseHandle(info.hProcess)) << "closed once";
    Win32Shell::FailShellExecute();
    EXPECT_FALSE(ShellExecuteExA(&info));
    EXPECT_LE(reinterpret_cast<std::intptr_t>(info.hInstApp), 32);
    // The field still held the closed handle before this start, so null shows that a failing start
    // overwrites it.
    EXPECT_EQ(info.hProcess, nullptr) << "a failed start hands out no handle";
    EXPECT_FALSE(ShellExecuteExA(nullptr));
    const auto& calls = Win32Process::ShellJournal();
    // Three starts were tried but two are recorded: the successful one and the one made to fail.
    // The call with a null pointer leaves no entry.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].function, "ShellExecuteExA");
    EXPECT_EQ(calls[0].parameters, "https://example.test/");
    EXPECT_EQ(calls[0].mask, SEE_MASK_NOCLOSEPROCESS);
    EXPECT_EQ(calls[1].result, 2);
    // Without the mask bit a start hands out no handle.
    Win32Shell::FailShellExecute(false);
    // The same structure is used again with only the mask changed, so the missing handle is due to
    // the mask bit.
    info.fMask = 0;
    EXPECT_TRUE(ShellExecuteExA(&info));
    EXPECT_EQ(info.hProcess, nullptr);
    EXPECT_EQ(Win32Process::LiveProcessHandles(), handlesBefore);
}

TEST_F(ShellStandIn, ShowCommandsMoveTheMinimisedFlag) {
    ShowWindow(main, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(main));
    ShowWindow(main, SW_RESTORE);
    EXPECT_FALSE(IsIconic(main));
    // Minimised a second time so that SW_SHOWNORMAL has a flag to clear; after SW_RESTORE it was
    // already off.
    ShowWindow(main, SW_MINIMIZE);
    ShowWindow(main, SW_SHOWNORMAL);
    EXPECT_FALSE(IsIconic(main));
    // Counted per command: of the four calls so far two were SW_MINIMIZE. The call with a null
    // window comes after this check.
    EXPECT_EQ(Win32Window::ShowWindowCount(SW_MINIMIZE), 2);
    EXPECT_FALSE(ShowWindow(nullptr, SW_MINIMIZE));
}

TEST_F(ShellStandIn, OtherProgramsWindowsAreFoundByTitleWhileTheyExist) {
    HWND other = Win32Window::CreateForeignWindow("Page - Browser");
    EXPECT_EQ(FindWindowA(nullptr, "Page - Browser"), other);
    EXPECT_EQ(FindWindowA(nullptr, "Game"), nullptr);  // only other programs' windows
    // With neither a class nor a title nothing is found, although another program's window exists
    // at this point.
    EXPECT_EQ(FindWindowA(nullptr, nullptr), nullptr);
    EXPECT_TRUE(SetForegroundWindow(other));
    EXPECT_EQ(Win32Window::ForegroundWindow(), other);
    Win32Window::DestroyForeignWindow(other);
    EXPECT_EQ(FindWindowA(nullptr, "Page - Browser"), nullptr);
    // The variable still holds the old handle value; once the window is destroyed, that value is
    // refused.
    EXPECT_FALSE(SetForegroundWindow(other));
}

TEST_F(ShellStandIn, TheBrowserCollectionNeedsComAndHandsOutItsWindows) {
    IShellWindows* windows = nullptr;
    // Asked for before CoInitialize, so it must fail; the same call succeeds further down.
    EXPECT_NE(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                               reinterpret_cast<void**>(&windows)),
              S_OK);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    HWND page = Win32Window::CreateForeignWindow("Page");
    // Ties the page's title to its window handle; both are read back through the browser object
    // below.
    Win32Shell::AddBrowserWindow(L"Page", page);
    ASSERT_EQ(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                               reinterpret_cast<void**>(&windows)),
              S_OK);
    long count = 0;
    ASSERT_EQ(windows->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    IWebBrowser2* browser = nullptr;
    // Indexes start at 0, so with one window 1 is already past the end.
    EXPECT_NE(windows->Item(1, &browser), S_OK);
    ASSERT_EQ(windows->Item(0, &browser), S_OK);
    std::wstring name;
    HWND handle = nullptr;
    EXPECT_EQ(browser->get_LocationName(&name), S_OK);
    EXPECT_EQ(browser->get_HWND(&handle), S_OK);
    EXPECT_EQ(name, L"Page");
    EXPECT_EQ(handle, page);
    // The collection and the browser handed out by Item count separately, and each needs its own
    // Release to bring the count to 0.
    EXPECT_EQ(Win32Shell::LiveComObjects(), 2);
    browser->Release();
    windows->Release();
    EXPECT_EQ(Win32Shell::LiveComObjects(), 0);
    // COM is still initialised here, so the failure that follows comes from the switch and not
    // from the missing CoInitialize tested at the start.
    Win32Shell::FailShellWindows();
    EXPECT_NE(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                               reinterpret_cast<void**>(&windows)),
              S_OK);
    CoUninitialize();
    // One CoInitialize and one CoUninitialize: the creations, refused or not, do not add to these
    // counts.
    EXPECT_EQ(Win32Shell::ComInitialiseCount(), 1);
    EXPECT_EQ(Win32Shell::ComReleaseCount(), 1);
}

}  // namespace
