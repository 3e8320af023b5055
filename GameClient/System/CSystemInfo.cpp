/*
 * Collects facts about the machine and writes them as text, once for the start-up log and again
 * for a crash. Init reads the figures into members and converts the fixed Korean lines to the code
 * page, because that work allocates and the crash path must not. BuildSystemText runs Init itself,
 * whereas BuildCrashReport returns without output until the labels and the report buffer exist.
 * The adapter's name and memory sit in file-level variables that Init copies, so a later
 * SetDisplayAdapter shows up in the texts only after Release and another Init. The free functions
 * at the end serve the start-up log and do not use the instance.
 */
#include "System/CSystemInfo.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <memory>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "System/CNvGpuInfo.h"
#include "System/General.h"
#include "System/SafeText.h"
#include "Table/CTableManager.h"
#include "Win32/SystemFigures.h"
#include "Win32/Time.h"

namespace {

constexpr unsigned kKoreanCodePage = 949;
// Room for a whole report, whose file list alone has 61 entries: 51 data archives, 3 fonts and 7
// sound banks.
constexpr std::size_t kReportCapacity = 64 * 1024;

// One row of the table GetExceptionText searches by code. The converted copy of a text sits in
// Labels::cause under the same index as its row.
struct CauseText {
    std::uint32_t code;
    const char* text;  // UTF-8; converted to the Korean code page at Init
};

// The cause of each exception code.
constexpr CauseText kCauseTexts[] = {
    {0x40010005, "Control-C로 인한 오류가 발생하였습니다."},
    {0x40010008, "Control-Break로 인한 오류가 발생하였습니다."},
    {0x80000002, "정렬되지 않은 데이타에 접근하였습니다."},
    {0x80000003, "Breakpoint가 걸렸습니다."},
    {0xC0000005, "잘못된 참조가 발생하였습니다"},
    {0xC0000006, "page를 Load할 수 없어 진행 할 수 없습니다."},
    {0xC0000017, "Memory할당에 실패 하였습니다."},
    {0xC000001D, "잘못된 명령어를 실행하였습니다."},
    {0xC0000025, "오류로 인해 더이상 진행 시킬수 없습니다."},
    {0xC0000026, "잘못된 기능에 접근 하였습니다."},
    {0xC000008C, "배열 범위를 초과 하였습니다."},
    {0xC000008D, "Float정규화가 되지않는 작은값 입니다."},
    {0xC000008E, "Float를 0으로 나누었습니다."},
    {0xC000008F, "Float소수를 정확하게 나타낼수 없습니다."},
    {0xC0000090, "Float에서 알수없는 오류가 발생하였습니다."},
    {0xC0000091, "Float Overflow가 발생하였습니다."},
    {0xC0000092, "Float Stack값을 넘었거나 값이 너무 작습니다."},
    {0xC0000093, "Float 값이 너무 작습니다."},
    {0xC0000094, "Integer를 0으로 나누었습니다."},
    {0xC0000095, "Integer Overflow가 발생하였습니다."},
    {0xC0000096, "해당 명령어를 실행 할 수 없습니다."},
    {0xC00000FD, "Stack Overflow가 발생하였습니다."},
    {0xC0000142, "DLL을 초기화 할 수 없습니다."},
    {0xE06D7363, "처리되지 않은 C++ 예외로 인해 오류가 발생하였습니다."},
};
constexpr const char* kUnknownCause = "정확한 오류 원인을 찾을 수 없습니다.";
// Also the length of Labels::cause, so a row added to the table gets its converted copy without
// another change.
constexpr std::size_t kCauseCount = std::size(kCauseTexts);

// The report's fixed lines, UTF-8 here, in the Korean code page once
// prepared. Formats keep their conversions in plain ASCII.
enum Label {
    // The values index kLabelTexts and Labels::text, so the order here must be the order of the
    // strings below. A label added without its string would leave a null pointer at the end of the
    // table, which PrepareLabels would then hand to the conversion.
    kSystemHeader,
    kComputerHeader,
    kIpLine,
    kOsLine,
    kDisplayLine,
    kCpuLine,
    kTimeLine,
    kDirectXLine,
    kMemoryHeader,
    kDiskHeader,
    kCrashTimeLine,
    kCauseLine,
    kAddressLine,
    kDevelopmentHeader,
    kLabelCount
};
// These formats reach FormatPrepared as run-time strings, so the compiler cannot check them
// against their arguments. A changed conversion must be matched in both BuildSystemText and
// BuildCrashReport; kDisplayLine, for example, takes a string and then an int.
constexpr const char* kLabelTexts[kLabelCount] = {
    "\r\n==================컴퓨터 정보================== \r\n ",
    "==================컴퓨터 정보================== \r\n ",
    "IP Address\t: %s \r\n ",
    "운영체제\t: %s \r\n ",
    "그래픽 카드\t: %s %d MB \r\n ",
    "CPU\t\t: %s \r\n ",
    "Time\t\t: %d \r\n ",
    "DirectX\t\t: %s \r\n ",
    "==================메모리 정보================== \r\n ",
    "==================디스크 정보================== \r\n ",
    " 발생시간 : %d년%d월%d일 %d:%d:%d \r\n ",
    "발생원인 : %s \r\n ",
    "오류주소 : 0x%08llx \r\n ",
    "==================개발 정보================== \r\n @@",
};

constexpr const char* kMemoryFailedLine =
    "To get extended error information \n- Retrieves information about the system's current usage of both physical "
    "and virtual memory. \r\n ";

// 2 to the power 20, the same unit that AppendDiskLine reaches by shifting.
constexpr unsigned long long kMB = 1048576;

// The display adapter a headless machine reports.
constexpr const char* kDefaultAdapter = "Headless Display Adapter";
std::string g_adapterDescription = kDefaultAdapter;
int g_adapterMemoryMB = 0;

}  // namespace

// The fixed lines after conversion, filled once by PrepareLabels and from then on only read.
struct CSystemInfo::Labels {
    std::string text[kLabelCount];
    std::string cause[kCauseCount];
    std::string unknownCause;
};

// A named type of its own lets the header hold a pointer to the buffer by forward declaration,
// without knowing its capacity.
struct CSystemInfo::ReportBuffer : SafeTextBuffer<kReportCapacity> {};

CSystemInfo& CSystemInfo::GetInstance() {
    static CSystemInfo instance;
    return instance;
}

CSystemInfo::CSystemInfo() = default;

// Must stay in this file, where Labels and ReportBuffer are complete types; deleting them through
// the header's forward declarations would not run their destructors. Both pointers may still be
// null if Init never ran.
CSystemInfo::~CSystemInfo() {
    Release();
    delete m_pLabels;
    delete m_pReport;
}

// After Release a second Init reads the figures again but keeps the labels, the report buffer and
// the address from the first. The flag is set last, once the figures are in place.
bool CSystemInfo::Init() {
    if (m_bInitialized) return true;
    PrepareLabels();
    if (!m_pReport) m_pReport = new ReportBuffer();
    m_strOSText = Win32System::ReadOsText();
    ReadProcessorName();
    GetDisplayDescription(0, m_strDisplayDescription);
    GetDisplayMemory(0, m_iDisplayMemoryMB);
    // Called for its side effect of filling m_strIPAddress. The look-up can block and allocate, so
    // it has to happen here and not while a crash is being reported.
    GetIPAddress();
    m_bInitialized = true;
    return true;
}

// Clears just the flag. The strings, labels and buffer stay, and BuildCrashReport tests the
// pointers rather than the flag, so a crash after Release is still reported.
void CSystemInfo::Release() { m_bInitialized = false; }

// The set is built in a local owner and stored in m_pLabels once complete. A crash halfway through
// therefore finds either no labels or the full set, and an exception during conversion frees the
// partial one.
void CSystemInfo::PrepareLabels() {
    if (m_pLabels) return;
    auto labels = std::make_unique<Labels>();
    for (int i = 0; i < kLabelCount; ++i) labels->text[i] = TextConvert::Utf8ToCodePage(kLabelTexts[i], kKoreanCodePage);
    for (std::size_t i = 0; i < kCauseCount; ++i)
        labels->cause[i] = TextConvert::Utf8ToCodePage(kCauseTexts[i].text, kKoreanCodePage);
    labels->unknownCause = TextConvert::Utf8ToCodePage(kUnknownCause, kKoreanCodePage);
    m_pLabels = labels.release();
}

// Device 0 is the one adapter there is. For another index the result is false and the caller's
// text keeps its value.
bool CSystemInfo::GetDisplayDescription(int device, std::string& text) const {
    if (device != 0) return false;
    text = g_adapterDescription;
    return true;
}

bool CSystemInfo::GetDisplayMemory(int device, int& megabytes) const {
    if (device != 0) return false;
    megabytes = g_adapterMemoryMB;
    return true;
}

// Changes the shared setting, not the copies an initialised instance already holds. A null
// description is stored as empty text.
void CSystemInfo::SetDisplayAdapter(const char* description, int memoryMegabytes) {
    g_adapterDescription = description ? description : "";
    g_adapterMemoryMB = memoryMegabytes;
}

void CSystemInfo::ResetDisplayAdapter() { SetDisplayAdapter(kDefaultAdapter, 0); }

// A blank letter stands for no letter, and GetDirectXVersionText leaves it out.
void CSystemInfo::ReadDirectXVersion() {
    m_iDirectXMajor = 0;
    m_iDirectXMinor = 0;
    m_cDirectXLetter = ' ';
}

// Rebuilds the member and returns a reference to it. Major 9, minor 0 and letter 'c' would give
// "9.0c"; the values set by ReadDirectXVersion give "0.0". The stored text is also what the crash
// report prints later.
const std::string& CSystemInfo::GetDirectXVersionText() {
    m_strDirectXVersion = std::to_string(m_iDirectXMajor) + "." + std::to_string(m_iDirectXMinor);
    if (m_cDirectXLetter != ' ') m_strDirectXVersion += m_cDirectXLetter;
    return m_strDirectXVersion;
}

void CSystemInfo::ReadProcessorName() { m_strProcessorName = Win32System::ReadProcessorName(); }

const std::string& CSystemInfo::GetIPAddress() {
    if (m_bIPAddressRead) return m_strIPAddress;
    // Set before the look-up, so a failure is remembered too: the address stays empty and later
    // calls do not wait for the name service again.
    m_bIPAddressRead = true;
    char host[256] = {};
    // The zeroed array and the length one short of its size keep the name terminated even if it is
    // cut.
    if (gethostname(host, sizeof(host) - 1) != 0) return m_strIPAddress;
    addrinfo hints{};
    // Restricting the results to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return m_strIPAddress;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text))) m_strIPAddress = text;
    // The address pointer leads into this list, so the list is freed only after inet_ntop has made
    // the text.
    freeaddrinfo(found);
    return m_strIPAddress;
}

// Works from the caller's buffer and a given UTC offset, so that no time zone has to be looked up
// here. The year is taken modulo 100 and not padded: 2024 prints as 24, 2005 as 5.
bool CSystemInfo::DescribeFile(const char* path, SafeText& line, long long utcOffset) {
    struct stat st{};
    if (!path || ::stat(path, &st) != 0) return false;
    const SafeCivilTime t = SafeSplitTime(st.st_mtim.tv_sec, utcOffset);
    line.Format("%s : %lld, %d-%02d-%02d %d:%d:%d \r\n", path, static_cast<long long>(st.st_size), t.year % 100,
                t.month, t.day, t.hour, t.minute, t.second);
    return true;
}

bool CSystemInfo::DescribeFile(const char* path, std::string& line) {
    struct stat st{};
    if (!path || ::stat(path, &st) != 0) return false;
    SafeTextBuffer<1024> text;
    // The offset is asked for the file's own change time rather than for now, since summer and
    // winter time can differ.
    DescribeFile(path, text, LocalUtcOffset(st.st_mtim.tv_sec));
    line = text.c_str();
    return true;
}

void CSystemInfo::AppendMemoryLines(SafeText& text) const {
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx requires the structure's size to be filled in before the call. If the
    // call fails, one fixed line replaces the figures.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status)) {
        text.Append(kMemoryFailedLine);
        return;
    }
    text.Format(" There is  %ld percent of memory in use.\r\n ", static_cast<long>(status.dwMemoryLoad));
    text.Format(" There are %lld total MB of physical memory.\r\n ", static_cast<long long>(status.ullTotalPhys / kMB));
    text.Format(" There are %lld free  MB of physical memory.\r\n ", static_cast<long long>(status.ullAvailPhys / kMB));
    text.Format(" There are %lld total MB of paging file.\r\n ", static_cast<long long>(status.ullTotalPageFile / kMB));
    text.Format(" There are %lld free  MB of paging file.\r\n ", static_cast<long long>(status.ullAvailPageFile / kMB));
    text.Format(" There are %lld total MB of virtual memory.\r\n ", static_cast<long long>(status.ullTotalVirtual / kMB));
    text.Format(" There are %lld free  MB of virtual memory.\r\n ", static_cast<long long>(status.ullAvailVirtual / kMB));
    text.Format(" There are %lld free  MB of extended memory.\r\n ",
                static_cast<long long>(status.ullAvailExtendedVirtual / kMB));
}

// Prints free space, total space and the used share. With 25600 MB free of 102400 MB the share is
// (1 - 0.25) * 100 = 75; fractions are dropped, so 1 MB free of 3 MB gives 66.
bool CSystemInfo::AppendDiskLine(SafeText& text, const char* name, std::uint64_t freeBytes, std::uint64_t totalBytes) {
    const std::uint64_t freeMB = freeBytes >> 20;
    const std::uint64_t totalMB = totalBytes >> 20;
    // A file system under 1 MB (or reporting no size) has no share to show.
    if (totalMB == 0) return false;
    const int usedPercent = static_cast<int>((1.0 - static_cast<double>(freeMB) / static_cast<double>(totalMB)) * 100.0);
    text.Format("%s: %lld MB / %lld MB(%d%%)\r\n", name, static_cast<long long>(freeMB), static_cast<long long>(totalMB),
                usedPercent);
    return true;
}

std::string CSystemInfo::BuildSystemText() {
    Init();
    const Labels& l = *m_pLabels;
    // A buffer of its own, so the start-up text does not end up in the crash report's buffer.
    SafeTextBuffer<16384> text;
    text.Append(l.text[kSystemHeader].c_str());
    text.FormatPrepared(l.text[kIpLine].c_str(), m_strIPAddress.c_str());
    text.FormatPrepared(l.text[kOsLine].c_str(), m_strOSText.c_str());
    text.FormatPrepared(l.text[kDisplayLine].c_str(), m_strDisplayDescription.c_str(), m_iDisplayMemoryMB);
    text.FormatPrepared(l.text[kCpuLine].c_str(), m_strProcessorName.c_str());
    // This step also leaves the version text in its member, where BuildCrashReport picks it up.
    ReadDirectXVersion();
    text.FormatPrepared(l.text[kDirectXLine].c_str(), GetDirectXVersionText().c_str());
    text.Append(l.text[kMemoryHeader].c_str());
    AppendMemoryLines(text);
    text.Append(l.text[kDiskHeader].c_str());
    for (const auto& disk : Win32System::ReadLocalDiskSpace())
        AppendDiskLine(text, disk.name.c_str(), disk.freeBytes, disk.totalBytes);
    return text.c_str();
}

// Creates the buffer on demand for a caller that comes before Init. After Init it exists, and the
// call allocates nothing.
SafeText& CSystemInfo::GetReportBuffer() {
    if (!m_pReport) m_pReport = new ReportBuffer();
    return *m_pReport;
}

// Usable before Init as well: without labels it falls back to the UTF-8 texts of the table. The
// copy is counted in bytes and keeps one for the terminator, so a size of 4 gives at most three
// bytes of text.
void CSystemInfo::GetExceptionText(std::uint32_t code, char* buffer, std::size_t size) const {
    if (!buffer || size == 0) return;
    const char* text = kUnknownCause;
    if (m_pLabels) text = m_pLabels->unknownCause.c_str();
    for (std::size_t i = 0; i < kCauseCount; ++i)
        if (kCauseTexts[i].code == code) text = m_pLabels ? m_pLabels->cause[i].c_str() : kCauseTexts[i].text;
    std::size_t n = 0;
    while (text[n] && n + 1 < size) {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = '\0';
}

// Appends to whatever the report buffer already holds; nothing is cleared here. The address,
// system, adapter and processor come from the strings Init stored, while the memory lines and file
// list are read at the time of the call. Without labels or buffer it returns at once, because
// creating them would allocate.
void CSystemInfo::BuildCrashReport(const CrashFacts& f) {
    if (!m_pLabels || !m_pReport) return;
    const Labels& l = *m_pLabels;
    SafeText& text = *m_pReport;
    char cause[256];
    GetExceptionText(f.exceptionCode, cause, sizeof(cause));
    text.FormatPrepared(l.text[kCrashTimeLine].c_str(), f.year, f.month, f.day, f.hour, f.minute, f.second);
    text.FormatPrepared(l.text[kCauseLine].c_str(), cause);
    text.FormatPrepared(l.text[kAddressLine].c_str(), static_cast<unsigned long long>(f.faultAddress));
    text.Append(l.text[kComputerHeader].c_str());
    text.FormatPrepared(l.text[kIpLine].c_str(), m_strIPAddress.c_str());
    text.FormatPrepared(l.text[kOsLine].c_str(), m_strOSText.c_str());
    text.FormatPrepared(l.text[kDisplayLine].c_str(), m_strDisplayDescription.c_str(), m_iDisplayMemoryMB);
    text.FormatPrepared(l.text[kCpuLine].c_str(), m_strProcessorName.c_str());
    text.FormatPrepared(l.text[kTimeLine].c_str(), f.engineSeconds);
    // The member is empty until GetDirectXVersionText has run, which Init does not do, so a fixed
    // text stands in.
    text.FormatPrepared(l.text[kDirectXLine].c_str(), m_strDirectXVersion.empty() ? "0.0" : m_strDirectXVersion.c_str());
    text.Append(l.text[kMemoryHeader].c_str());
    AppendMemoryLines(text);
    CNvGpuInfo::GetInstance().FormatMemoryText(text);
    const CGeneral& general = CGeneral::GetInstance();
    text.Append(l.text[kDevelopmentHeader].c_str());
    text.Format("0x%08x\r\n", f.exceptionCode);
    text.Format("0x%08llx\r\n", static_cast<unsigned long long>(f.faultAddress));
    text.Format("%s\r\n", general.m_szVersion);
    text.Format("%d\r\n", general.m_iRevision);
    text.Format("generalVer: %d\r\n", CGeneral::kFileVersion);
    text.Format("archiveVer: %d\r\n", general.m_iFileArchive);
    text.Format("PCRoom: %d\r\n", general.m_bPCRoom ? 1 : 0);
    text.Format("resVer: %d.%d.%d\r\n", g_TableManager.m_iResourceVersion[0], g_TableManager.m_iResourceVersion[1],
                g_TableManager.m_iResourceVersion[2]);
    // The client's archives and sound banks, as they stand.
    SafeTextBuffer<1024> path;
    // Describes whatever `path` holds at that moment, which is why the loops clear and refill it
    // before each call. A file that cannot be read is listed by its bare path.
    auto listFile = [&] {
        if (!DescribeFile(path.c_str(), text, f.utcOffset)) text.Append(path.c_str());
    };
    // Runs from data00.v to data50.v, both ends included.
    for (int i = 0; i <= 50; ++i) {
        path.Clear();
        path.Format("%s/datas/data%02d.v", general.m_szRootDirectory, i);
        listFile();
    }
    for (const char* font : {"fonts_ch.swf", "fonts_en.swf", "fonts_kr.swf"}) {
        path.Clear();
        path.Format("%s/datas/%s", general.m_szRootDirectory, font);
        listFile();
    }
    for (int i = 0; i <= 6; ++i) {
        path.Clear();
        // The first bank has no number in its name.
        if (i == 0)
            path.Format("%s/datas/SoundSystem.vArc", general.m_szRootDirectory);
        else
            path.Format("%s/datas/SoundSystem%d.vArc", general.m_szRootDirectory, i);
        listFile();
    }
}

void LogSystemInformation() {
    static bool done = false;
    if (done) return;
    // The flag is set before the library check, so the error about a missing runtime is logged
    // once and a repeated call does not try again.
    done = true;
    // The toolchain's runtime libraries must be loaded already: the process
    // could not have started without them.
    struct RuntimeLibrary {
        const char* file;
        const char* package;
    };
    constexpr RuntimeLibrary kRuntimeLibraries[] = {{"libstdc++.so.6", "GNU C++ runtime (libstdc++6)"},
                                                    {"libgcc_s.so.1", "GCC runtime (libgcc-s1)"}};
    std::string missing;
    for (const RuntimeLibrary& library : kRuntimeLibraries) {
        // RTLD_NOLOAD returns a handle only for a library already in the process, and loads
        // nothing. A handle obtained this way still counts as a reference, which dlclose gives
        // back.
        void* handle = dlopen(library.file, RTLD_LAZY | RTLD_NOLOAD);
        if (!handle) {
            missing += library.package;
            missing += '\n';
        } else {
            dlclose(handle);
        }
    }
    if (!missing.empty()) {
        CDebugLog::ShowLog(0, "Critical Error: %s", missing.c_str());
        return;
    }
    timeBeginPeriod(1);
    char computer[256] = {};
    DWORD size = sizeof(computer);
    if (!GetComputerNameA(computer, &size)) computer[0] = '\0';
    char user[256] = {};
    // The previous call used `size` to return a length, so it must be set to the buffer's size
    // again.
    size = sizeof(user);
    if (!GetUserNameA(user, &size)) user[0] = '\0';
    CDebugLog::ShowLog(0, "Computer: %s", computer);
    // The user name is reduced to ASCII letters and digits before it is logged; the computer name
    // goes in as read.
    CDebugLog::ShowLog(0, "User: %s", KeepLettersAndDigits(user).c_str());
    const long pageSize = sysconf(_SC_PAGESIZE);
    CDebugLog::ShowLog(0, "CPU Page size=%i, Cores=%i", static_cast<int>(pageSize), Win32System::ReadProcessorCoreCount());
    CDebugLog::ShowLog(0, "Number of Processors: %d", Win32System::ReadProcessorCount());
    const std::string osRelease = Win32System::ReadSystemFile("/etc/os-release");
    std::string name = Win32System::ParseOsReleaseValue(osRelease, "NAME");
    if (name.empty()) name = "Linux (unknown version)";
    const std::string version = Win32System::ParseOsReleaseValue(osRelease, "VERSION");
    CDebugLog::ShowLog(0, "OS Version: %s %s", name.c_str(), version.c_str());
}

float GetProcessWorkingSetMB() { return static_cast<float>(Win32System::ReadWorkingSetBytes()) / 1048576.0f; }

// Compares bytes with ASCII ranges, independent of the locale: "ab_1" gives "ab1", and a letter
// outside ASCII disappears with all its UTF-8 bytes.
std::string KeepLettersAndDigits(const std::string& name) {
    std::string kept;
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) kept += c;
    return kept;
}
