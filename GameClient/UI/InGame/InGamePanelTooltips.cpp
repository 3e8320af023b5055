// The container's tooltip calls: the durability indicator's hover and the
// buttons' text tooltips.
#include <string>

#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UiMovie/VScaleformManager.h"

namespace InGamePanelTooltips {
constexpr std::size_t kButtonTextUnits = 255;

// Serves the three callbacks below. The cast gives null for a null owner or one that is not the
// in-game panel, and the lookup may give null too, so each caller tests the pointer first.
ToolTip_cl* TooltipOf(QuillmarchUIBase_cl* owner) {
    auto* panel = dynamic_cast<InGamePanel_cl*>(owner);
    return panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr;
}
}  // namespace InGamePanelTooltips

ScaleformListenerResult_t* InGamePanelDurabilityOver(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                     VOnExternalInterfaceCall*) {
    if (ToolTip_cl* tooltip = InGamePanelTooltips::TooltipOf(owner)) tooltip->ShowDurabilityTooltip();
    return nullptr;
}

// Ends both hovers: the panel's table binds it to the durability indicator's and the button's
// mouse-out. It passes false, whereas the panel's Hide passes true.
ScaleformListenerResult_t* InGamePanelTooltipOut(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                 VOnExternalInterfaceCall*) {
    if (ToolTip_cl* tooltip = InGamePanelTooltips::TooltipOf(owner)) tooltip->RemoveTooltip(false);
    return nullptr;
}

// Only with exactly one argument: the text, at most 255 characters, with an
// empty title.
ScaleformListenerResult_t* InGamePanelButtonTooltip(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                    VOnExternalInterfaceCall* call) {
    // The null test has to stand before the count is read. A call with zero or two arguments is
    // dropped here and leaves the tooltip as it was.
    if (!call || call->m_iArgCount != 1) return nullptr;
    if (ToolTip_cl* tooltip = InGamePanelTooltips::TooltipOf(owner))
        tooltip->ShowTextTooltip(std::wstring(), UIArgText(call, 0, InGamePanelTooltips::kButtonTextUnits));
    return nullptr;
}
