// Movie calls with the client in play (FuzzPlayWorld.h): any name of the
// callback registry (the in-game panel's, every loaded window's and HUD
// part's, the names scripts bound) fired through the movie listener with any
// arguments, as a movie would call it, interleaved with frames and window
// toggles. Arguments follow the name's row most of the time (so the call
// reaches its handler) with numbers at and past the limits (INT_MIN,
// INT_MAX, -1, counts past a list, NaN, infinities, -0, 1e300), long and
// empty texts; else any kinds in any count. The client must drop what does
// not fit and never crash on what does.
//
// Input: records of one op byte. 0xFF runs a frame, 0xFE toggles the window
// of the next byte; any other op and the next byte pick the name, a byte
// picks the argument plan, then each argument reads its own bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FuzzByteReader.h"
#include "FuzzPlayWorld.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"

namespace {

using Scaleform::GFx::Value;
using Reader = fuzzinput::ByteReader;

constexpr int kMaxFrames = 2;
constexpr int kMaxCalls = 48;

double Special(Reader& in) {
    static constexpr double kNumbers[] = {0.0,
                                          -0.0,
                                          1.0,
                                          -1.0,
                                          2.0,
                                          3.0,
                                          7.0,
                                          8.0,
                                          9.0,
                                          10.0,
                                          16.0,
                                          99.0,
                                          100.0,
                                          127.0,
                                          128.0,
                                          255.0,
                                          256.0,
                                          1000.0,
                                          65535.0,
                                          65536.0,
                                          2147483647.0,
                                          -2147483648.0,
                                          2147483646.0,
                                          -2147483647.0,
                                          2147483648.0,
                                          -2147483649.0,
                                          4294967295.0,
                                          4294967296.0,
                                          9007199254740993.0,
                                          9223372036854775807.0,
                                          -9223372036854775808.0,
                                          18446744073709551615.0,
                                          0.5,
                                          -0.5,
                                          1e300,
                                          -1e300,
                                          1e-300,
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN(),
                                          -std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::denorm_min()};
    return kNumbers[in.Byte() % (sizeof(kNumbers) / sizeof(kNumbers[0]))];
}

Value Number(Reader& in) {
    switch (in.Byte() % 4) {
    case 0: return Value(Special(in));
    case 1: {
        std::int32_t v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 2: {
        double v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    default: return Value(static_cast<double>(static_cast<int>(in.Byte()) - 16));
    }
}

Value Text(Reader& in) {
    switch (in.Byte() % 5) {
    case 0: return Value("");
    case 1: return Value(std::string(static_cast<std::size_t>(in.Byte()) * 64 + 1, 'W'));
    case 2: {
        std::wstring text(static_cast<std::size_t>(in.Byte()) * 64 + 1, L'\xAC00');
        return Value(text);
    }
    case 3: {
        std::wstring text(in.Byte() % 32, L'\0');
        for (auto& c : text) {
            std::uint32_t unit;
            in.Bytes(&unit, sizeof(unit));
            c = static_cast<wchar_t>(unit);
        }
        return Value(text);
    }
    default: {
        std::string text(in.Byte() % 64, '\0');
        if (!text.empty()) in.Bytes(text.data(), text.size());
        return Value(text);
    }
    }
}

Value Object(Reader& in, fuzzworld::World& world, unsigned slot) {
    Value made;
    switch (in.Byte() % 3) {
    case 0: {
        const std::string name = "callclip" + std::to_string(slot);
        return UiMovie::AddClip(UiMovie::Root(world.movie), name.c_str());
    }
    case 1: world.movie->GetGFxMovieInstance()->CreateObject(&made); return made;
    default: {
        world.movie->GetGFxMovieInstance()->CreateArray(&made);
        const unsigned count = in.Byte() % 8;
        for (unsigned i = 0; i < count; ++i) made.PushBack(Number(in));
        return made;
    }
    }
}

Value AnyValue(Reader& in, fuzzworld::World& world, unsigned slot) {
    switch (in.Byte() % 5) {
    case 0: return Value();
    case 1: return Value((in.Byte() & 1) != 0);
    case 2: return Number(in);
    case 3: return Text(in);
    default: return Object(in, world, slot);
    }
}

// A value of the kind a signature letter asks for.
Value ValueFor(char letter, Reader& in, fuzzworld::World& world, unsigned slot) {
    switch (letter) {
    case 'n': return Number(in);
    case 'b': return Value((in.Byte() & 1) != 0);
    case 's': return Text(in);
    case 'o':
    case 'd': return Object(in, world, slot);
    default: return AnyValue(in, world, slot);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::World& world = fuzzworld::Start();
    fuzzworld::InClientRoot inRoot;
    Reader in{data, size};
    int frames = 0;
    int calls = 0;
    std::vector<Value> args;
    while (in.More() && calls < kMaxCalls) {
        const std::uint8_t op = in.Byte();
        if (op == 0xFF) {
            if (++frames <= kMaxFrames) fuzzworld::Frame();
            continue;
        }
        if (op == 0xFE) {
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(in.Byte() % InGamePanel_cl::kDialogCount, nullptr);
            continue;
        }
        const std::size_t pick = (static_cast<std::size_t>(op) << 8 | in.Byte()) % world.names.size();
        const fuzzworld::CallName& call = world.names[pick];
        const std::uint8_t plan = in.Byte();
        args.clear();
        if (plan < 0xC0) {
            // As the row asks, then a few more where it allows them.
            unsigned slot = 0;
            for (char letter : call.args) {
                if (letter == '*') {
                    for (unsigned extra = plan % 3; extra > 0; --extra) args.push_back(AnyValue(in, world, slot++));
                    break;
                }
                args.push_back(ValueFor(letter, in, world, slot++));
            }
        } else {
            // Any kinds in any count: too few, too many, wrong types.
            for (unsigned i = 0, count = plan % 8; i < count; ++i) args.push_back(AnyValue(in, world, i));
        }
        ++calls;
        if (plan == 0xBF)
            UiMovie::FireFSCommand(world.movie, call.name.c_str(), "");
        else
            UiMovie::FireExternalInterface(world.movie, call.name.c_str(), args);
    }
    fuzzworld::EndInput();
    return 0;
}
