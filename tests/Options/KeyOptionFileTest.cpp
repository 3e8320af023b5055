// The key group in the per-account option file: both sections written and
// read back, absent entries, the steps of older file versions (fixed values
// and entries read again from the defaults file) and the defaults file
// itself, over the files on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "OptionTestSupport.h"
#include "Support/TestSupport.h"

namespace {

using optiontest::OptionTest;
using Binding = CKeyOption::PadBinding;

class KeyOptionFile : public OptionTest {
protected:
    void WriteDefaults(const std::string& text) {
        std::filesystem::create_directories(root / "GameEtc");
        qmtest::WriteFile(root / "GameEtc/DefaultKeyOption.ini", text);
    }
};

TEST_F(KeyOptionFile, BothSectionsAreWrittenAndReadBack) {
    CKeyOption keys;
    keys.Reset();
    keys.SetBinding(CKeyOption::Jump, 197, COptionManager::kModifierKey);  // c+F
    keys.SetPadBinding(CKeyOption::UseSkill1, {1, 97, 82, 0});
    keys.SetPadBinding(CKeyOption::RotationUp, {0, -1, 88, -1});
    keys.SetPadBinding(81, {1, -1, 89, 0});
    keys.Save();
    const std::string file = UserFile();
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Key Option", "Jump Key", "c+F"},
        {"Key Option", "Up Key", "W"},
        {"Key Option", "SetTarget Key", ""},             // no key
        {"Key Option", "PrintScreen Key", "missing"},    // its keyboard slot is not written
        {"GamePad Key Option", "UseSkill1 Key", "R2+DPAD_LEFT"},
        {"GamePad Key Option", "RotationUp Key", "RS_UP"},
        {"GamePad Key Option", "PrintScreen Key", "RS"},
        {"GamePad Key Option", "MazeRetry Key", ""},     // unbound
    };
    for (const Case& c : cases) EXPECT_EQ(Value(file, c.section, c.key), c.value) << c.section << " " << c.key;

    CKeyOption read;
    EXPECT_FALSE(read.Load(222, file.c_str()));
    for (int action = 0; action < CKeyOption::kActionCount; ++action) {
        if (action == 45) continue;  // never in a file
        // A key without a name (action 29's control key) reads back as none.
        const wchar_t* name = COptionManager::FindKeyName(keys.GetKey(action));
        const bool kept = action != 81 && name && *name;
        EXPECT_EQ(read.GetKey(action), kept ? keys.GetKey(action) : CKeyOption::kNoKey) << action;
        EXPECT_EQ(read.GetModifier(action), keys.GetModifier(action)) << action;
        const Binding expected = keys.GetPadBinding(action).kind == -1 ? Binding{1, -1, -1, 0} : keys.GetPadBinding(action);
        EXPECT_EQ(read.GetPadBinding(action), expected) << action;
    }
}

TEST_F(KeyOptionFile, OlderVersionsTakeTheChangedBindings) {
    WriteDefaults("[Key Option]\nUp Key=W\nMyRoom Key=H\nSpecialAttack Key=Right Click\nRanking Key=/\n"
                  "[GamePad Key Option]\nUp Key=LS_UP\nSpecialAttack Key=Y\nSupporterRelease Key=L1+R1\n");
    qmtest::WriteFile(UserFile(), "[Key Option]\nSpecialAttack Key=Q\nLeagueUI Key=K\nRanking Key=P\n"
                                  "[GamePad Key Option]\nSpecialAttack Key=A\n");
    struct Case {
        int version;
        int specialAttack, leagueUi, myRoom, ranking;
        Binding padSpecial, padSupporter;
    };
    const Case cases[] = {
        // Every step: fixed keys, then the reloads from the defaults file.
        {80, 102, 198, 199, 263, {1, -1, 95, 0}, {1, 98, 99, 0}},
        // Past 169 and 181: the file's own special-attack bindings stay.
        {200, 208, 202, 127, 263, {1, -1, 92, 0}, {1, -1, -1, 0}},
        // Current and defaults files: no steps.
        {222, 208, 202, 127, 207, {1, -1, 92, 0}, {1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        CKeyOption keys;
        keys.Load(c.version, UserFile().c_str());
        EXPECT_EQ(keys.GetKey(CKeyOption::SpecialAttack), c.specialAttack) << c.version;
        EXPECT_EQ(keys.GetKey(51), c.leagueUi) << c.version;
        EXPECT_EQ(keys.GetKey(52), c.myRoom) << c.version;
        EXPECT_EQ(keys.GetKey(62), c.ranking) << c.version;
        EXPECT_EQ(keys.GetPadBinding(CKeyOption::SpecialAttack), c.padSpecial) << c.version;
        EXPECT_EQ(keys.GetPadBinding(CKeyOption::SupporterRelease), c.padSupporter) << c.version;
    }
}

TEST_F(KeyOptionFile, TheDefaultsFileOrTheBuiltInBindings) {
    CKeyOption keys;
    keys.SetBinding(CKeyOption::Jump, 208, COptionManager::kModifierKey);  // the player's c+Q
    keys.LoadDefaults();  // no file
    EXPECT_EQ(keys.GetKey(CKeyOption::Up), 214);
    // Space alone again: the control key of the old binding does not stay.
    EXPECT_EQ(keys.GetKey(CKeyOption::Jump), 159);
    EXPECT_EQ(keys.GetModifier(CKeyOption::Jump), CKeyOption::kNoKey);
    EXPECT_EQ(keys.GetModifier(CKeyOption::MazeRetry), COptionManager::kModifierKey);
    EXPECT_EQ(keys.GetPadBinding(CKeyOption::Jump), (Binding{1, -1, 92, 0}));
    WriteDefaults("[Chat Option]\nChatFontSize=12\n");  // no key section
    keys.SetBinding(CKeyOption::Up, 127, 127);
    keys.LoadDefaults();
    EXPECT_EQ(keys.GetKey(CKeyOption::Up), 214);
    WriteDefaults("[Key Option]\nUp Key=I\n[GamePad Key Option]\nJump Key=B\n");
    keys.LoadDefaults();
    EXPECT_EQ(keys.GetKey(CKeyOption::Up), 200);
    EXPECT_EQ(keys.GetKey(CKeyOption::Down), CKeyOption::kNoKey);  // absent from the file
    EXPECT_EQ(keys.GetPadBinding(CKeyOption::Jump), (Binding{1, -1, 93, 0}));
}

TEST_F(KeyOptionFile, OverlongAndUnknownTextsBindNothing) {
    qmtest::WriteFile(UserFile(), "[Key Option]\nJump Key=" + std::string(600, 'x') +
                                      "\nUp Key=q+W\n[GamePad Key Option]\nJump Key=" + std::string(300, '+') +
                                      "\nUp Key=DPAD_UPDPAD_UPDPAD_UPDPAD_UPDPAD_UP_LEFT\n");
    CKeyOption keys;
    keys.Load(222, UserFile().c_str());
    EXPECT_EQ(keys.GetKey(CKeyOption::Jump), CKeyOption::kNoKey);
    EXPECT_EQ(keys.GetKey(CKeyOption::Up), 214);
    EXPECT_EQ(keys.GetModifier(CKeyOption::Up), CKeyOption::kNoKey);
    // A run of plus signs names nothing and leaves the binding as it was;
    // the overlong name is cut to 31 characters and read as the right stick.
    EXPECT_EQ(keys.GetPadBinding(CKeyOption::Jump), Binding{});
    EXPECT_EQ(keys.GetPadBinding(CKeyOption::Up), (Binding{0, -1, 88, -1}));
}

}  // namespace
