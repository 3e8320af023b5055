// Display formatting and small general helpers: fixed-point and grouped
// numbers, durations, random numbers in a range, the program directory,
// bounded formatting and the screen centre.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <limits>
#include <vector>

#include "Engine/VInputManager.h"
#include "Engine/VisGame.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Engine/hkvMath.h"
#include "Engine/Vision.h"
#include "Manager/COptionManager.h"
#include "System/AreaPorts.h"
#include "System/General.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "GamePlugin/CItem.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Win32/CrtRandom.h"
#include "Win32/Process.h"

namespace {

constexpr std::size_t kFixedPointLength = 127;
constexpr int kMaxDecimals = 9;

// The magnitude as a whole number, saturated at the 64-bit range.
std::int64_t TruncSaturated(double value) {
    constexpr double kLimit = 9.2e18;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
    if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(value);
}

std::wstring Printf(const wchar_t* format, ...) {
    wchar_t buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(buffer, 128, format, args);
    va_end(args);
    return n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n)) : std::wstring();
}

const wchar_t* Unit(const wchar_t* unit) { return unit ? unit : L""; }

std::wstring FormatTextOf(std::uint32_t textId) {
    const TB_UI_STRING* row = CTableManager::FindUIString(textId);
    return row ? row->text : std::wstring();
}

}  // namespace

// ---- Numbers ----

std::wstring CGeneral::FormatFixedPoint(double value, std::uint8_t decimals, bool alwaysShowFraction,
                                        bool round) const {
    const int places = decimals > kMaxDecimals ? kMaxDecimals : decimals;
    std::int64_t p = 1;
    for (int i = 0; i < places; ++i) p *= 10;
    const double scaled = static_cast<double>(p);
    std::int64_t n = round ? (TruncSaturated(std::fabs(value) * scaled * 10.0) + 5) / 10 : TruncSaturated(value * scaled);
    if (n < 0) n = -n;
    const std::int64_t whole = n / p;
    const std::int64_t fraction = n % p;
    std::wstring text;
    // A value shown as zero has no minus.
    if (value < 0 && n != 0) text = L"-";
    text += Printf(L"%lld", static_cast<long long>(whole));
    if (fraction != 0 || alwaysShowFraction) {
        text += m_wstrDecimalSeparator;
        text += Printf(L"%0*lld", places, static_cast<long long>(fraction));
    }
    if (text.size() > kFixedPointLength) text.resize(kFixedPointLength);
    return text;
}

void CGeneral::FormatNumberGrouped(std::wstring& out, std::int64_t value) const {
    out.clear();
    const std::wstring digits = Printf(L"%lld", static_cast<long long>(value));
    if (digits.empty()) return;
    if (m_wstrGrouping != L"3;0") {
        out = digits;
        return;
    }
    // The minus stays in front; only digits are grouped.
    std::size_t first = 0;
    if (digits[0] == L'-') {
        out += L'-';
        first = 1;
    }
    for (std::size_t i = first; i < digits.size(); ++i) {
        out += digits[i];
        const std::size_t rest = digits.size() - i - 1;
        if (rest > 0 && rest % 3 == 0) out += m_wstrThousandSeparator;
    }
}

bool CGeneral::IsMouseInWindow() {
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    const float x = mouse.GetControlValue(CT_MOUSE_ABS_X);
    const float y = mouse.GetControlValue(CT_MOUSE_ABS_Y);
    return x >= 0.0f && x <= static_cast<float>(Vision::Video::GetXRes()) && y >= 0.0f &&
           y <= static_cast<float>(Vision::Video::GetYRes());
}

void CGeneral::BindItemTables(CItem* item) {
    if (!item) return;
    const TB_ITEM* row = CTableManager::FindItem(item->GetID());
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    if (!classify) return;
    if (classify->itemKind == 0) item->SetType(0);
    item->SetTblItem(row);
    item->SetTblScript(CTableManager::FindItemScript(row->scriptId));
}

bool CGeneral::IsAutoPickUp() { return COptionManager::GetInstance().m_Game.autoPickUp != 0; }

// ---- Durations ----

void SplitMilliseconds(int ms, int& hours, int& minutes, int& seconds) {
    hours = ms / 3600000;
    minutes = (ms % 3600000) / 60000;
    seconds = (ms % 60000) / 1000;
}

void SplitMillisecondsDays(int ms, int& days, int& hours, int& minutes, int& seconds) {
    days = ms / 86400000;
    hours = (ms % 86400000) / 3600000;
    minutes = (ms % 3600000) / 60000;
    seconds = (ms % 60000) / 1000;
}

std::wstring FormatDurationHMS(int ms, const wchar_t* hourUnit, const wchar_t* minuteUnit, const wchar_t* secondUnit,
                               bool showAll, bool showTenths) {
    int parts[3];
    SplitMilliseconds(ms, parts[0], parts[1], parts[2]);
    const wchar_t* units[3] = {hourUnit, minuteUnit, secondUnit};
    std::wstring text;
    if (showAll) {
        for (int i = 0; i < 3; ++i)
            if (units[i]) text += Printf(L"%02d%ls ", parts[i], units[i]);
        return text;
    }
    int first = 0;
    while (first < 2 && parts[first] <= 0) ++first;
    for (int i = first; i < 3; ++i) text += Printf(L"%02d%ls ", parts[i], Unit(units[i]));
    if (showTenths) text += Printf(L"%d", (ms % 1000) / 100);
    return text;
}

std::wstring FormatDurationHMSById(int ms, std::uint32_t hourTextId, std::uint32_t minuteTextId,
                                   std::uint32_t secondTextId, bool showAll, bool showTenths) {
    const std::wstring h = FormatTextOf(hourTextId), m = FormatTextOf(minuteTextId), s = FormatTextOf(secondTextId);
    return FormatDurationHMS(ms, h.c_str(), m.c_str(), s.c_str(), showAll, showTenths);
}

std::wstring FormatDurationDHMS(int ms, const wchar_t* dayUnit, const wchar_t* hourUnit, const wchar_t* minuteUnit,
                                const wchar_t* secondUnit, bool showAll) {
    int parts[4];
    SplitMillisecondsDays(ms, parts[0], parts[1], parts[2], parts[3]);
    const wchar_t* units[4] = {dayUnit, hourUnit, minuteUnit, secondUnit};
    if (showAll)
        return Printf(L"%d%ls %02d%ls %02d%ls %02d%ls", parts[0], Unit(units[0]), parts[1], Unit(units[1]), parts[2],
                      Unit(units[2]), parts[3], Unit(units[3]));
    int first = 0;
    while (first < 3 && parts[first] <= 0) ++first;
    std::wstring text;
    for (int i = first; i < 4; ++i) text += Printf(i == 0 ? L"%d%ls " : L"%02d%ls ", parts[i], Unit(units[i]));
    return text;
}

std::wstring FormatDurationDHMSById(int ms, std::uint32_t dayTextId, std::uint32_t hourTextId,
                                    std::uint32_t minuteTextId, std::uint32_t secondTextId) {
    const std::wstring d = FormatTextOf(dayTextId), h = FormatTextOf(hourTextId), m = FormatTextOf(minuteTextId),
                       s = FormatTextOf(secondTextId);
    return FormatDurationDHMS(ms, d.c_str(), h.c_str(), m.c_str(), s.c_str(), false);
}

// ---- Random numbers ----

int RandomIntInRange(int low, int high) {
    const std::int64_t range = static_cast<std::int64_t>(high) - low;
    if (range <= 0) return low;
    return static_cast<int>(low + QmRand() % range);
}

float RandomFloatInRange(float a, float b) {
    if (a == b || std::isnan(a) || std::isnan(b)) return a;
    const float low = a < b ? a : b;
    const float high = a < b ? b : a;
    auto within = [&](float limit) { return low > -limit && high < limit; };
    const double scale = within(10.0f) ? 1000.0 : within(100.0f) ? 100.0 : within(1000.0f) ? 10.0 : 1.0;
    // Whole steps of 1/scale, in double: no overflow for any float.
    const double lo = std::trunc(static_cast<double>(low) * scale);
    const double hi = std::trunc(static_cast<double>(high) * scale);
    const double range = hi - lo;
    if (!(range > 1.0)) return low;
    const double draw = std::fmod(static_cast<double>(QmRand()), range);
    const float result = static_cast<float>((lo + draw) / scale);
    // Float rounding of a wide range must not reach the excluded bound.
    if (result >= high) return std::nextafter(high, low);
    return result < low ? low : result;
}

// ---- Paths and bounded formatting ----

std::string GetProgramDirectory() {
    char path[MAX_PATH] = "";
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
    if (n == 0 || n >= sizeof(path)) return std::string();
    std::string text(path, n);
    const std::size_t cut = text.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : text.substr(0, cut);
}

bool FormatPath260(char (&buffer)[kPathBufferLength], const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof(buffer)) return true;
    if (n < 0) buffer[0] = '\0';
    CDebugLog::ShowLog(2, "FormatPath260>> the text does not fit in %zu characters; cut", sizeof(buffer) - 1);
    return false;
}

bool FormatWide64(wchar_t (&buffer)[kWideBufferLength], const wchar_t* format, ...) {
    // vswprintf fails without a usable result when the text does not fit:
    // format into a larger buffer and cut.
    std::vector<wchar_t> wide(kWideBufferLength);
    constexpr std::size_t kMaxLength = 1 << 16;
    int n = -1;
    while (true) {
        va_list args;
        va_start(args, format);
        n = std::vswprintf(wide.data(), wide.size(), format, args);
        va_end(args);
        if (n >= 0 || wide.size() >= kMaxLength) break;
        wide.resize(wide.size() * 4);
    }
    if (n >= 0 && static_cast<std::size_t>(n) < kWideBufferLength) {
        std::wmemcpy(buffer, wide.data(), static_cast<std::size_t>(n) + 1);
        return true;
    }
    const std::size_t keep = n >= 0 ? kWideBufferLength - 1 : 0;
    std::wmemcpy(buffer, wide.data(), keep);
    buffer[keep] = L'\0';
    CDebugLog::ShowLog(2, "FormatWide64>> the text does not fit in %zu characters; cut", kWideBufferLength - 1);
    return false;
}

// ---- Geometry ----

int Vec3NormalizeIfValid(hkvVec3& v) {
    if (!v.isValid() || v.isZero(1e-6f)) return 0;
    v.normalize();
    return 1;
}

// ---- Entities ----

void SetMoverIgnoreGravity(VisBaseEntity_cl* entity, bool ignore) {
    constexpr int kIgnoreGravityMessage = 102;
    if (!entity || !entity->IsOfType(V_RUNTIME_CLASS(CMoverEx))) return;
    VisGame_cl::SendMsg(entity, kIgnoreGravityMessage, ignore ? 1 : 0, 0);
}

// ---- Screen ----

void GetScreenCenterPoint(float& x, float& y) {
    const CGraphicOption& graphic = COptionManager::GetInstance().m_Graphic;
    x = static_cast<float>(graphic.width) * 0.5f;
    y = static_cast<float>(graphic.height) * 0.5f;
    if (CameraPort().Exists()) y -= CameraPort().GetVerticalAimOffset();
}
