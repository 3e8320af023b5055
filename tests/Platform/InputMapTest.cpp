// The input map over the PC devices: alternatives fill in order, a trigger
// reads the strongest alternative, axes and dead zones, Clear.
#include <gtest/gtest.h>

#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"

namespace {

// Maps controls of shared devices to triggers, writes raw control values into those devices and
// checks what the map then reads. The devices belong to VInputManagerPC and outlive a test, so
// they are reset before and after each one, while the map is built anew. The order in a test is
// map, set values, then GetTriggerState, which answers from the values held at that moment.
class InputMapTest : public ::testing::Test {
protected:
    void SetUp() override { VInputManagerPC::ResetDevices(); }
    void TearDown() override { VInputManagerPC::ResetDevices(); }
    // Triggers 0 to 3 with two alternatives each, so trigger 4 and a third mapping of one trigger
    // lie just past the limits.
    VInputMap map{4, 2};
    VKeyboardPC& keyboard = VInputManagerPC::GetKeyboard();
    // The reference stays usable across ResetDevices: the pad's cleared state is read back through
    // it below.
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
};

TEST_F(InputMapTest, AlternativesFillInOrderUntilFull) {
    EXPECT_TRUE(map.MapTrigger(0, keyboard, 154));
    EXPECT_TRUE(map.MapTrigger(0, keyboard, 222));
    // Both alternatives of trigger 0 are taken, so a third is refused even from another device.
    // The next two calls fail on the trigger index, one past the end and below zero.
    EXPECT_FALSE(map.MapTrigger(0, VInputManagerPC::GetMouse(), 102));
    EXPECT_FALSE(map.MapTrigger(4, keyboard, 1));
    EXPECT_FALSE(map.MapTrigger(-1, keyboard, 1));
    EXPECT_EQ(map.GetMappedControl(0, 0), 154u);
    EXPECT_EQ(map.GetMappedControl(0, 1), 222u);
    EXPECT_EQ(map.GetMappedDevice(0, 1), &keyboard);
    ASSERT_NE(map.GetMappedOptions(0, 0), nullptr);
    EXPECT_EQ(*map.GetMappedOptions(0, 0), VInputMap::DEFAULT_INPUT_OPTIONS);
    keyboard.SetControlValue(222, 1.0f);
    EXPECT_EQ(map.GetTriggerState(0), 1.0f);
    // Key 222 is still down. The state falls to 0 because only its mapping went and key 154 was
    // not pressed; mapping 222 again fills the freed place and reads 1 without a new press.
    map.Clear(0, 1);
    EXPECT_EQ(map.GetTriggerState(0), 0.0f);
    EXPECT_TRUE(map.MapTrigger(0, keyboard, 222));
    EXPECT_EQ(map.GetTriggerState(0), 1.0f);
    EXPECT_EQ(map.GetTriggerState(7), 0.0f);
}

TEST_F(InputMapTest, AxesReadPositiveLessNegativeOutsideTheDeadZone) {
    VInputOptions options;
    options.fDeadZone = 0.25f;
    ASSERT_TRUE(map.MapTriggerAxis(1, pad, 9, 10, options));
    EXPECT_EQ(map.GetMappedNegativeControl(1, 0), 9u);
    struct Case {
        float negative, positive, expected;
    };
    // A value exactly at the dead zone (0.25) reads 0. One outside it passes unscaled, so 0.3 on
    // the negative control gives -0.3, not the part above 0.25. Both controls at 1 cancel to 0.
    const Case cases[] = {{0, 1, 1}, {1, 0, -1}, {0, 0.25f, 0}, {0.3f, 0, -0.3f}, {1, 1, 0}};
    for (const Case& c : cases) {
        pad.SetControlValue(9, c.negative);
        pad.SetControlValue(10, c.positive);
        EXPECT_FLOAT_EQ(map.GetTriggerState(1), c.expected) << c.negative << " " << c.positive;
    }
}

TEST_F(InputMapTest, PadsAndControlsOutOfRangeReadNothing) {
    EXPECT_FALSE(VInputManagerPC::GetPad(9).IsActive());
    // An index out of range still yields a pad that can be called, but connecting it has no
    // effect.
    VInputManagerPC::GetPad(-1).SetConnected(true);
    EXPECT_FALSE(VInputManagerPC::GetPad(-1).IsActive());
    keyboard.SetControlValue(5000, 1.0f);
    EXPECT_EQ(keyboard.GetControlValue(5000), 0.0f);
    pad.SetName("Pad");
    pad.SetConnected(true);
    VInputManagerPC::ResetDevices();
    EXPECT_FALSE(pad.IsActive());
    EXPECT_EQ(pad.GetName(), "");
}

TEST_F(InputMapTest, KeyboardControlValuesWithModifiersAndSingleHits) {
    // 0x10000: the key alone; 0x20000 with Shift; 0x40000 with Control.
    ASSERT_TRUE(map.MapInputDeviceControlValueSingleHit(0, -1, keyboard, 0x100b7, 1));
    ASSERT_TRUE(map.MapInputDeviceControlValueSingleHit(1, -1, keyboard, 0x200b7, 1));
    ASSERT_TRUE(map.MapInputDeviceControlValue(2, -1, keyboard, 0x40102, 0.2f));
    // The modifier bits are split off: 0x40102 is 0x40000 for Control plus control 0x102.
    EXPECT_EQ(map.GetMappedControl(2, 0), 0x102u);
    EXPECT_FLOAT_EQ(map.GetMappedOptions(2, 0)->fHoldTime, 0.2f);
    struct Case {
        bool shift, ctrl;
        float plain, shifted;
    };
    // Each mapping wants its exact modifiers. Control held with Shift silences the Shift mapping
    // too, so the last row reads 0 for both.
    const Case cases[] = {{false, false, 1, 0}, {true, false, 0, 1}, {false, true, 0, 0}, {true, true, 0, 0}};
    for (const Case& c : cases) {
        keyboard.SetControlValue(CT_KB_SHIFT, c.shift ? 1.0f : 0.0f);
        keyboard.SetControlValue(CT_KB_CTRL, c.ctrl ? 1.0f : 0.0f);
        keyboard.SetControlValue(0xb7, 1.0f);
        EXPECT_EQ(map.GetTriggerState(0), c.plain) << c.shift << c.ctrl;
        EXPECT_EQ(map.GetTriggerState(1), c.shifted) << c.shift << c.ctrl;
        // A single hit reads once per press.
        EXPECT_EQ(map.GetTriggerState(0), 0.0f);
        EXPECT_EQ(map.GetTriggerState(1), 0.0f);
        // The release ends the press; without it the next row's key would still count as the hit
        // already read.
        keyboard.SetControlValue(0xb7, 0.0f);
        EXPECT_EQ(map.GetTriggerState(0), 0.0f);
        EXPECT_EQ(map.GetTriggerState(1), 0.0f);
    }
    // A held key of a repeating mapping reads every time.
    keyboard.SetControlValue(CT_KB_SHIFT, 0.0f);
    keyboard.SetControlValue(CT_KB_CTRL, 1.0f);
    keyboard.SetControlValue(0x102, 1.0f);
    EXPECT_EQ(map.GetTriggerState(2), 1.0f);
    EXPECT_EQ(map.GetTriggerState(2), 1.0f);
}

}  // namespace
