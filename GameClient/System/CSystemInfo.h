#pragma once
// Facts about the machine: the operating system, processor, display adapter,
// address, memory and disks, for the start-up log, the graphic-level choice
// and the crash report. One process-wide instance exists from load to exit;
// graphic-level detection builds a local one.
//
// The figures and the report's fixed lines (Korean labels in the Korean code
// page) are prepared by Init, so that the crash report can be built inside a
// signal handler without allocating.
#include <cstddef>
#include <cstdint>
#include <string>

class SafeText;

class CSystemInfo {
public:
    static CSystemInfo& GetInstance();
    CSystemInfo();
    ~CSystemInfo();
    CSystemInfo(const CSystemInfo&) = delete;
    CSystemInfo& operator=(const CSystemInfo&) = delete;

    // Reads the figures once (true at once when already done).
    bool Init();
    void Release();
    bool IsInitialized() const { return m_bInitialized; }

    // The display adapter: this build runs headless; the adapter it reports
    // is a setting that tests change.
    bool GetDisplayDescription(int device, std::string& text) const;
    bool GetDisplayMemory(int device, int& megabytes) const;
    static void SetDisplayAdapter(const char* description, int memoryMegabytes);
    static void ResetDisplayAdapter();

    // There is no DirectX here: the version reads as 0.0.
    void ReadDirectXVersion();
    const std::string& GetDirectXVersionText();
    void ReadProcessorName();
    // The first IPv4 address of the host's own name, read once.
    const std::string& GetIPAddress();

    const std::string& GetOSText() const { return m_strOSText; }
    const std::string& GetProcessorName() const { return m_strProcessorName; }
    const std::string& GetDisplayText() const { return m_strDisplayDescription; }
    int GetDisplayMemoryMB() const { return m_iDisplayMemoryMB; }

    // "<path> : <size>, <yy>-<mm>-<dd> <h>:<m>:<s> \r\n" for an existing file
    // (local time of its last change, `utcOffset` seconds east of UTC);
    // false for a missing file. Safe in a signal handler.
    static bool DescribeFile(const char* path, SafeText& line, long long utcOffset);
    static bool DescribeFile(const char* path, std::string& line);

    // The start-up system text.
    std::string BuildSystemText();

    // The crash report, appended to the report buffer. Safe in a signal
    // handler once Init has run.
    struct CrashFacts {
        std::uint32_t exceptionCode;
        std::uint64_t faultAddress;
        int year, month, day, hour, minute, second;
        int engineSeconds;
        long long utcOffset;
    };
    void BuildCrashReport(const CrashFacts& facts);
    SafeText& GetReportBuffer();
    // The cause text of an exception code (Korean code page), cut to fit
    // `size` and terminated.
    void GetExceptionText(std::uint32_t code, char* buffer, std::size_t size) const;

    // Appends the memory lines (safe in a signal handler).
    void AppendMemoryLines(SafeText& text) const;
    // One disk line; false (nothing appended) for a file system of size 0.
    static bool AppendDiskLine(SafeText& text, const char* name, std::uint64_t freeBytes, std::uint64_t totalBytes);

private:
    void PrepareLabels();

    bool m_bInitialized = false;
    std::string m_strProcessorName;
    std::string m_strDisplayDescription;
    std::string m_strDirectXVersion;
    std::string m_strOSText;
    std::string m_strIPAddress;
    bool m_bIPAddressRead = false;
    int m_iDisplayMemoryMB = 0;
    int m_iDirectXMajor = 0;
    int m_iDirectXMinor = 0;
    char m_cDirectXLetter = ' ';
    struct Labels;
    Labels* m_pLabels = nullptr;
    struct ReportBuffer;
    ReportBuffer* m_pReport = nullptr;
};

// The start-up log of the computer, user, processor and system (once).
void LogSystemInformation();
// The process's working set in MB; 0 when unreadable.
float GetProcessWorkingSetMB();
// Letters and digits of `name` only.
std::string KeepLettersAndDigits(const std::string& name);
