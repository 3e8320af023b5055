// The local player's running buffs put their effects on again when the play
// scene activates around it (the world is shown after a load).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_RESVFX.h"

namespace my_player_buff_effects_test {
namespace {

constexpr std::uint16_t kGlowBuff = 601;

using MyPlayerBuffEffects = playmsgtest::PlayMessagesTest;

TEST_F(MyPlayerBuffEffects, ARunningBuffsEffectIsPutOnAgainWhenTheWorldIsShown) {
    // The effect row goes in before the buff row and the message, so that key 3 can already be
    // found when the buff starts.
    TB_RESVFX glow{};
    glow.key = 3;
    glow.effectName = L"FX/Glow";
    glow.animName = L"0";
    glow.boneName = L"";
    glow.attach = 1;
    glow.looping = 1;
    qmtest::LoadTableRows<TB_RESVFX>({glow});
    TB_BUFF buff{};
    buff.key = kGlowBuff;
    buff.effectKind = 2;
    buff.level = 1;
    buff.effectValueMs = 10000;
    buff.animName = L"0";
    buff.soundName = L"0";
    // Refers to the glow row above by its key; the two numbers must change together.
    buff.activeEffect1 = 3;
    buff.everyone = 1;
    qmtest::LoadTableRows<TB_BUFF>({buff});
    me().AddComponent(new VCharacterParticleComponent("FXs\\P.XML"));
    // The explicit template types fix the width of each field, so their order and sizes must stay
    // as the message's reader expects.
    XPacket add(6, 20);
    add.Write<std::uint32_t>(playmsgtest::kMe);
    add.Write<std::uint16_t>(kGlowBuff);
    add.Write<float>(8.0f);
    add.Write<std::uint8_t>(1);
    add.Write<std::uint32_t>(10);
    add.Write<std::uint8_t>(1);
    Deliver(add);
    // Stays -1 when no slot holds the buff, and the assertion below then ends the test before -1
    // is used as an index.
    int slot = -1;
    for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s)
        if (!me().GetBuffSlot(s).IsFree() && me().GetBuffSlot(s).buffId == kGlowBuff) slot = s;
    ASSERT_GE(slot, 0);
    const int before = me().GetBuffSlot(slot).effectHandles[0];
    // Without a first effect, the later comparison would pass for an effect put on for the first
    // time, not again.
    ASSERT_NE(before, -1) << "the buff shows its effect";
    // Switched on and emptied only after the buff has arrived, so the lines checked below come
    // from the activation alone.
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    ASSERT_EQ(scene.ActivateScene(), 0);
    const int after = me().GetBuffSlot(slot).effectHandles[0];
    EXPECT_NE(after, -1);
    EXPECT_NE(after, before) << "a new particle";
    const std::string particle = "Particle " + std::to_string(after);
    // The word after the number keeps handles apart: "Particle 1 load" does not match a line of
    // particle 12. Comparing whole vectors also demands exactly one such line.
    EXPECT_EQ(AppearanceJournal::LinesStartingWith(particle + " load"),
              std::vector<std::string>{particle + " load FX/Glow.xml"});
    EXPECT_EQ(AppearanceJournal::LinesStartingWith(particle + " entity"),
              std::vector<std::string>{particle + " entity " + std::to_string(playmsgtest::kMe) + " (0,0,0)"})
        << "on the player";
    // The journal is static, so its lines and its switch would otherwise outlast this test.
    scene.DeactivateScene();
    AppearanceJournal::Clear();
    AppearanceJournal::Enable(false);
    qmtest::LoadTableRows<TB_BUFF>({});
    qmtest::LoadTableRows<TB_RESVFX>({});
}

}  // namespace
}  // namespace my_player_buff_effects_test
