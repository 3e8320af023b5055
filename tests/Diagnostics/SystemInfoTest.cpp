// Machine figures: the parsers of the system files, the start-up system text
// in its order and code page, the load-time log, the working set, and the
// graphics reader on a machine without the vendor library.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "Engine/VisMessage.h"
#include "GamePlugin/CDebugLog.h"
#include "Support/TestSupport.h"
#include "System/CNvGpuInfo.h"
#include "System/CSystemInfo.h"
#include "System/SafeText.h"
#include "Win32/SystemFigures.h"

namespace system_info_test {

namespace {

std::string Korean(const char* utf8) { return TextConvert::Utf8ToCodePage(utf8, 949); }

// Positions of `parts` in `text`, each searched after the previous one;
// fails the test at the first part that is missing.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t at = 0;
    for (const auto& part : parts) {
        std::size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << part;
        at = found + part.size();
    }
}

TEST(CodePage, KoreanLabelsInTheKoreanCodePage) {
    EXPECT_EQ(Korean("발생시간"), "\xb9\xdf\xbb\xfd\xbd\xc3\xb0\xa3");
    EXPECT_EQ(Korean("CPU\t\t: %s"), "CPU\t\t: %s");
    EXPECT_EQ(TextConvert::Utf8ToCodePage("é漢", 1252), "é漢");  // not a converted code page
    EXPECT_EQ(Korean("a\xff" "b"), "a?b");                      // not UTF-8
    EXPECT_EQ(Korean("x😀y"), "x?y");                            // not in the code page
}

TEST(SystemFigures, MemoryStatusFromMeminfo) {
    const char* meminfo =
        "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    4000000 kB\n"
        "CommitLimit:    20000000 kB\nCommitted_AS:   12000000 kB\n";
    MEMORYSTATUSEX s{};
    ASSERT_TRUE(Win32System::ParseMemoryStatus(meminfo, 1ull << 30, s));
    EXPECT_EQ(s.dwLength, sizeof(MEMORYSTATUSEX));
    EXPECT_EQ(s.dwMemoryLoad, 75u);
    EXPECT_EQ(s.ullTotalPhys, 16000000ull * 1024);
    EXPECT_EQ(s.ullAvailPhys, 4000000ull * 1024);
    EXPECT_EQ(s.ullTotalPageFile, 20000000ull * 1024);
    EXPECT_EQ(s.ullAvailPageFile, 8000000ull * 1024);
    EXPECT_EQ(s.ullTotalVirtual - s.ullAvailVirtual, 1ull << 30);
    EXPECT_EQ(s.ullAvailExtendedVirtual, 0u);

    EXPECT_FALSE(Win32System::ParseMemoryStatus("MemFree: 10 kB\n", 0, s));
    EXPECT_FALSE(Win32System::ParseMemoryStatus("MemTotal: 0 kB\n", 0, s));
    // Overcommitted: nothing free, never a wrapped figure.
    ASSERT_TRUE(Win32System::ParseMemoryStatus("MemTotal: 100 kB\nCommitLimit: 10 kB\nCommitted_AS: 50 kB\n", 0, s));
    EXPECT_EQ(s.ullAvailPageFile, 0u);

    MEMORYSTATUSEX live{};
    EXPECT_FALSE(GlobalMemoryStatusEx(&live));  // size not set
    live.dwLength = sizeof(live);
    ASSERT_TRUE(GlobalMemoryStatusEx(&live));
    EXPECT_GT(live.ullTotalPhys, 0u);
    EXPECT_LE(live.dwMemoryLoad, 100u);
}

struct OsCase {
    const char* osRelease;
    const char* kernelName;
    const char* expected;
};

TEST(SystemFigures, OperatingSystemText) {
    const OsCase cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Linux",
         "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0) 64-bit"},
        {"NAME='Some OS'\nVERSION=\"3.1\"\n", "Linux", "Some OS 3.1 (kernel 6.1.0) 64-bit"},
        {"", "Linux", "Linux 6.1.0 64-bit"},  // no os-release: still named
        {"", "", "Unknown"},
    };
    for (const OsCase& c : cases) {
        SCOPED_TRACE(c.osRelease);
        EXPECT_EQ(Win32System::ComposeOsText(Win32System::ParseOsPrettyName(c.osRelease), c.kernelName, "6.1.0"),
                  c.expected);
    }
    EXPECT_NE(Win32System::ReadOsText(), "Unknown");
}

TEST(SystemFigures, ProcessorNameAndCores) {
    const char* x86 =
        "processor\t: 0\nphysical id\t: 0\ncore id\t\t: 0\nmodel name\t:    Example CPU @ 3.00GHz\n"
        "processor\t: 1\nphysical id\t: 0\ncore id\t\t: 0\n"
        "processor\t: 2\nphysical id\t: 0\ncore id\t\t: 1\n"
        "processor\t: 3\nphysical id\t: 1\ncore id\t\t: 1\n";
    EXPECT_EQ(Win32System::ParseProcessorName(x86), "Example CPU @ 3.00GHz");
    EXPECT_EQ(Win32System::CountProcessorCores(x86), 3);
    EXPECT_EQ(Win32System::ParseProcessorName("processor : 0\nHardware : Board X\n"), "Board X");
    EXPECT_EQ(Win32System::CountProcessorCores("processor : 0\n"), 0);
    EXPECT_EQ(Win32System::ParseProcessorName("model name : " + std::string(100, 'p')).size(), 63u);
    EXPECT_EQ(Win32System::ParseProcessorName("nothing here"), "");
    EXPECT_GE(Win32System::ReadProcessorCoreCount(), 1);
}

TEST(SystemFigures, LocalFileSystemsOnly) {
    const char* mounts =
        "/dev/sda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "server:/export /mnt/share nfs4 rw 0 0\n"
        "//host/share /mnt/smb cifs rw 0 0\n"
        "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
        "tmpfs /mnt/ram\\040disk tmpfs rw 0 0\n"
        "tmpfs /dev/shm tmpfs rw 0 0\n"  // the system's own RAM disks
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sdb1 /media/usb vfat rw 0 0\n"
        "/dev/sda1 / ext4 rw 0 0\n"  // the same mount point again
        "broken-line\n";
    const auto list = Win32System::ParseLocalFileSystems(mounts);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].mountPoint, "/");
    EXPECT_EQ(list[1].mountPoint, "/mnt/ram disk");
    EXPECT_EQ(list[2].mountPoint, "/media/usb");

    std::string many;
    for (int i = 0; i < 40; ++i) many += "/dev/x /m" + std::to_string(i) + " ext4 rw 0 0\n";
    EXPECT_EQ(Win32System::ParseLocalFileSystems(many).size(), Win32System::kMaxFileSystems);
}

TEST(SystemInfo, DiskLinesLeaveOutAFileSystemWithoutSize) {
    SafeTextBuffer<256> text;
    EXPECT_FALSE(CSystemInfo::AppendDiskLine(text, "/empty", 0, 0));
    EXPECT_FALSE(CSystemInfo::AppendDiskLine(text, "/tiny", 0, 1000));  // under 1 MB
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(CSystemInfo::AppendDiskLine(text, "/", 25ull << 20, 100ull << 20));
    EXPECT_STREQ(text.c_str(), "/: 25 MB / 100 MB(75%)\r\n");
}

TEST(SystemInfo, ExceptionCauses) {
    CSystemInfo& info = CSystemInfo::GetInstance();
    ASSERT_TRUE(info.Init());
    char cause[256];
    info.GetExceptionText(0xC0000094, cause, sizeof(cause));
    EXPECT_EQ(cause, Korean("Integer를 0으로 나누었습니다."));
    info.GetExceptionText(0x12345678, cause, sizeof(cause));
    EXPECT_EQ(cause, Korean("정확한 오류 원인을 찾을 수 없습니다."));
    char small[6];
    info.GetExceptionText(0x80000003, small, sizeof(small));
    EXPECT_STREQ(small, "Break");
}

TEST(SystemInfo, DescribeFile) {
    qmtest::TempDir dir;
    const std::string path = dir / "data00.v";
    qmtest::WriteFile(path, "12345");
    std::string line;
    ASSERT_TRUE(CSystemInfo::DescribeFile(path.c_str(), line));
    EXPECT_EQ(line.rfind(path + " : 5, ", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 3), " \r\n");
    EXPECT_FALSE(CSystemInfo::DescribeFile((dir / "missing").c_str(), line));
}

TEST(SystemInfo, StartupTextInOrder) {
    CSystemInfo info;
    ASSERT_TRUE(info.Init());
    const std::string text = info.BuildSystemText();
    ExpectInOrder(text, {Korean("\r\n==================컴퓨터 정보================== \r\n "),
                         "IP Address\t: " + info.GetIPAddress() + " \r\n ",
                         Korean("운영체제\t: ") + info.GetOSText() + " \r\n ",
                         Korean("그래픽 카드\t: ") + "Headless Display Adapter 0 MB \r\n ",
                         "CPU\t\t: " + info.GetProcessorName() + " \r\n ", "DirectX\t\t: 0.0 \r\n ",
                         Korean("==================메모리 정보================== \r\n "),
                         " There is  ", " percent of memory in use.\r\n ", " total MB of physical memory.\r\n ",
                         " free  MB of physical memory.\r\n ", " total MB of paging file.\r\n ",
                         " free  MB of paging file.\r\n ", " total MB of virtual memory.\r\n ",
                         " free  MB of virtual memory.\r\n ", " free  MB of extended memory.\r\n ",
                         Korean("==================디스크 정보================== \r\n ")});
    EXPECT_NE(info.GetOSText(), "Unknown");
}

TEST(SystemInfo, DisplayAdapterIsSettable) {
    CSystemInfo::SetDisplayAdapter("Example Adapter 9000", 2048);
    CSystemInfo info;
    std::string description;
    int megabytes = 0;
    EXPECT_TRUE(info.GetDisplayDescription(0, description));
    EXPECT_TRUE(info.GetDisplayMemory(0, megabytes));
    EXPECT_EQ(description, "Example Adapter 9000");
    EXPECT_EQ(megabytes, 2048);
    EXPECT_FALSE(info.GetDisplayDescription(1, description));
    CSystemInfo::ResetDisplayAdapter();
}

TEST(SystemInfo, LoadTimeLogAndWorkingSet) {
    CDebugLog::ClearAll();
    LogSystemInformation();
    const auto history = CDebugLog::GetHistory();
    const char* prefixes[] = {"Computer: ", "User: ", "CPU Page size=", "Number of Processors: ", "OS Version: "};
    ASSERT_EQ(history.size(), std::size(prefixes));
    for (std::size_t i = 0; i < history.size(); ++i) EXPECT_EQ(history[i].rfind(prefixes[i], 0), 0u) << history[i];
    EXPECT_EQ(history[1].substr(6), KeepLettersAndDigits(history[1].substr(6)));
    LogSystemInformation();  // once only
    EXPECT_EQ(CDebugLog::GetHistory().size(), history.size());
    EXPECT_GT(GetProcessWorkingSetMB(), 0.0f);
}

TEST(SystemInfo, UserNameKeepsLettersAndDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"}, {"First Last", "FirstLast"}, {"a.b-c_d!9", "abcd9"}, {"", ""}, {"é1", "1"}};
    for (const auto& [name, kept] : cases) EXPECT_EQ(KeepLettersAndDigits(name), kept);
}

TEST(NvGpuInfo, NoVendorLibraryNoFigures) {
    CNvGpuInfo& gpu = CNvGpuInfo::GetInstance();
    if (gpu.Init()) GTEST_SKIP() << "this machine has the vendor library";
    EXPECT_EQ(gpu.GetDisplayCount(), 0);
    std::uint32_t total = 0, free = 0;
    EXPECT_FALSE(gpu.QueryDisplay(0, total, free));
    SafeTextBuffer<64> text;
    gpu.FormatMemoryText(text);
    EXPECT_TRUE(text.empty());
    VisMessage_cl::ClearPrinted();
    gpu.DrawMemoryOverlay();
    const auto printed = VisMessage_cl::GetPrinted();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].text, "No Geforce graphic card detected");
    EXPECT_EQ(printed[0].x, 5);
    EXPECT_EQ(printed[0].y, 5);
}

}  // namespace

}  // namespace system_info_test
