// Compiles readable sources into action (".adf"), akashic trigger, jump
// (".jdf") and camera-animation (".CAM") chunk files.
//
//   ActionFileCompiler compile <source folder> <output folder>
//
// Every "<name>.txt" below the source folder becomes "<name>" at the same
// place below the output folder (so "Character/ActionData/PC_Jump.jdf.txt"
// becomes "Character/ActionData/PC_Jump.jdf"). A source is lines of blank-
// separated words; '#' starts a comment line. The first line names the file
// kind and version:
//
//   action <version>                  jump <version>             akashic <version>
//   values <f> ...                    curve <name>               entry <name>
//   act <name> [field=value]...       point <x> <y>              trigger <kind> [member=value]...
//   trigger <kind> [member=value]...
//   key <f> <f> <f> <f>
//
// act fields: type, group, a, b, c, d, e, f, upper. trigger members: label,
// id, start, end, filterMask1..3 and the kind's own members by their names in
// the client's trigger lists.
//
// A camera animation ("camera <version> [legacy]"; legacy writes the old
// layout, one track, the marker in the chunk's length field):
//
//   duration <seconds>                      (not in the legacy layout)
//   track <name> [flags=<n>] [range=<start>,<end>] [kind=<n>] [fov=<radians>]
//         [near=<n>] [far=<n>] [end=<seconds>]
//   frame <time> <fov radians> <position x y z> <target x y z>
//   frame <time> <fov radians> <x axis> <y axis> <z axis> <position>   (0x20150423 on)
//
// Frames belong to the track before them. Any error stops the compiler with
// the file and line; nothing is written for that file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/VChunkFile.h"
#include "GamePlugin/ActionFileWriter.h"
#include "Support/CamFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/VActionResourceLump.h"

namespace fs = std::filesystem;

namespace {

struct Source {
    std::string path;
    int line = 0;
    [[noreturn]] void Fail(const std::string& why) const {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, why.c_str());
        std::exit(1);
    }
};

float ToFloat(const Source& src, const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end) src.Fail("not a number: " + text);
    return v;
}

int ToInt(const Source& src, const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end) src.Fail("not a whole number: " + text);
    return static_cast<int>(v);
}

struct Triggers {
    std::vector<ActionTrigger*> all;
    ~Triggers() {
        for (ActionTrigger* t : all) t->Release();
    }
    ActionTrigger* Make(const Source& src, const std::vector<std::string>& words) {
        if (words.size() < 2) src.Fail("trigger needs a kind");
        ActionTrigger* t = NewActionTrigger(ToInt(src, words[1]));
        if (!t) src.Fail("no trigger kind " + words[1]);
        all.push_back(t);
        for (std::size_t i = 2; i < words.size(); ++i) {
            const auto eq = words[i].find('=');
            if (eq == std::string::npos) src.Fail("expected member=value: " + words[i]);
            if (!SetActionTriggerField(*t, words[i].substr(0, eq), words[i].substr(eq + 1)))
                src.Fail("cannot set " + words[i]);
        }
        return t;
    }
};

void SetActionField(const Source& src, VAnimationInfo& a, const std::string& word) {
    const auto eq = word.find('=');
    if (eq == std::string::npos) src.Fail("expected field=value: " + word);
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "type") a.actionType = ToInt(src, value);
    else if (key == "group") a.group = static_cast<std::int16_t>(ToInt(src, value));
    else if (key == "a") a.valueA = ToFloat(src, value);
    else if (key == "b") a.valueB = ToInt(src, value);
    else if (key == "c") a.valueC = ToInt(src, value);
    else if (key == "d") a.valueD = ToInt(src, value);
    else if (key == "e") a.valueE = ToInt(src, value);
    else if (key == "f") a.valueF = ToInt(src, value);
    else if (key == "upper") a.upperBodyLength = ToFloat(src, value);
    else src.Fail("no action field " + key);
}

camwriter::Vec ToVec(const Source& src, const std::vector<std::string>& words, std::size_t at) {
    return {ToFloat(src, words[at]), ToFloat(src, words[at + 1]), ToFloat(src, words[at + 2])};
}

void SetTrackField(const Source& src, camwriter::Track& t, const std::string& word) {
    const auto eq = word.find('=');
    if (eq == std::string::npos) src.Fail("expected field=value: " + word);
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "flags") t.flags = static_cast<std::uint32_t>(ToInt(src, value));
    else if (key == "kind") t.kind = static_cast<std::uint32_t>(ToInt(src, value));
    else if (key == "fov") t.baseFov = ToFloat(src, value);
    else if (key == "near") t.nearClip = ToFloat(src, value);
    else if (key == "far") t.farClip = ToFloat(src, value);
    else if (key == "end") t.endTime = ToFloat(src, value);
    else if (key == "range") {
        const auto comma = value.find(',');
        if (comma == std::string::npos) src.Fail("range is <start>,<end>: " + value);
        t.rangeStart = ToFloat(src, value.substr(0, comma));
        t.rangeEnd = ToFloat(src, value.substr(comma + 1));
    } else src.Fail("no track field " + key);
}

std::string Compile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.string().c_str());
        std::exit(1);
    }
    Source src{path.string()};
    std::string kind;
    int version = 0;
    std::vector<float> values;
    std::vector<VAnimationInfo> actions;
    std::vector<AkashicFileEntry> entries;
    JumpCurve curve;
    camwriter::File camera;
    Triggers triggers;
    std::string line;
    while (std::getline(in, line)) {
        ++src.line;
        std::istringstream words_in(line);
        std::vector<std::string> words;
        for (std::string w; words_in >> w;) words.push_back(w);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string& op = words[0];
        if (kind.empty()) {
            const bool legacyCamera = op == "camera" && words.size() == 3 && words[2] == "legacy";
            if ((op != "action" && op != "akashic" && op != "jump" && op != "camera") ||
                (words.size() != 2 && !legacyCamera))
                src.Fail("the first line is: action|akashic|jump <version>, or camera <version> [legacy]");
            kind = op;
            version = ToInt(src, words[1]);
            camera.version = static_cast<std::uint32_t>(version);
            camera.legacy = legacyCamera;
        } else if (kind == "camera" && op == "duration" && words.size() == 2 && !camera.legacy) {
            camera.duration = ToFloat(src, words[1]);
        } else if (kind == "camera" && op == "track" && words.size() >= 2 &&
                   (!camera.legacy || camera.tracks.empty())) {
            camera.tracks.emplace_back();
            camera.tracks.back().name = words[1];
            for (std::size_t i = 2; i < words.size(); ++i) SetTrackField(src, camera.tracks.back(), words[i]);
        } else if (kind == "camera" && op == "frame" && !camera.tracks.empty()) {
            const bool axes = camera.version >= camwriter::kVersionAxisFrames;
            if (words.size() != (axes ? 15u : 9u)) src.Fail("a frame of this version has " + std::to_string(axes ? 14 : 8) + " numbers");
            camwriter::Frame f;
            f.time = ToFloat(src, words[1]);
            f.fov = ToFloat(src, words[2]);
            if (axes) {
                f.xAxis = ToVec(src, words, 3);
                f.yAxis = ToVec(src, words, 6);
                f.zAxis = ToVec(src, words, 9);
                f.position = ToVec(src, words, 12);
            } else {
                f.position = ToVec(src, words, 3);
                f.target = ToVec(src, words, 6);
            }
            camera.tracks.back().frames.push_back(f);
        } else if (kind == "action" && op == "values") {
            for (std::size_t i = 1; i < words.size(); ++i) values.push_back(ToFloat(src, words[i]));
        } else if (kind == "action" && op == "act" && words.size() >= 2) {
            actions.emplace_back();
            actions.back().name = words[1];
            for (std::size_t i = 2; i < words.size(); ++i) SetActionField(src, actions.back(), words[i]);
        } else if (kind == "action" && op == "key" && words.size() == 5 && !actions.empty()) {
            actions.back().keys.push_back({ToFloat(src, words[1]), ToFloat(src, words[2]), ToFloat(src, words[3]),
                                           ToFloat(src, words[4])});
        } else if (kind == "action" && op == "trigger" && !actions.empty()) {
            actions.back().triggers.push_back(triggers.Make(src, words));
        } else if (kind == "akashic" && op == "entry" && words.size() == 2) {
            entries.push_back({words[1], {}});
        } else if (kind == "akashic" && op == "trigger" && !entries.empty()) {
            entries.back().triggers.push_back(triggers.Make(src, words));
        } else if (kind == "jump" && op == "curve" && words.size() == 2 && words[1].size() < sizeof curve.name) {
            std::strcpy(curve.name, words[1].c_str());
        } else if (kind == "jump" && op == "point" && words.size() == 3) {
            curve.points.push_back({ToFloat(src, words[1]), ToFloat(src, words[2])});
        } else {
            src.Fail("unexpected line: " + line);
        }
    }
    if (kind == "action") return WriteActionFile(version, values, actions);
    if (kind == "akashic") return WriteAkashicFile(version, entries);
    if (kind == "jump") return WriteJumpFile(version, curve);
    if (kind == "camera") {
        if (camera.tracks.empty()) src.Fail("a camera animation needs a track");
        return camwriter::Write(camera);
    }
    src.Fail("empty source");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], "compile") != 0) {
        std::fprintf(stderr, "usage: %s compile <source folder> <output folder>\n", argv[0]);
        return 2;
    }
    const fs::path from = argv[2], to = argv[3];
    int written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        const fs::path relative = fs::relative(entry.path(), from).replace_extension();
        const std::string bytes = Compile(entry.path());
        const fs::path out = to / relative;
        fs::create_directories(out.parent_path());
        std::ofstream file(out, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "%s: cannot be written\n", out.string().c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d action data and camera files written\n", written);
    return 0;
}
