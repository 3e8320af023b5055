#include "UiMovie/VScaleformValue.h"

VScaleformValueConst VScaleformValueConst::GetMember(const char* name) const {
    Scaleform::GFx::Value member;
    m_value.GetMember(name, &member);
    return VScaleformValueConst(member);
}

VScaleformValueConst VScaleformValueConst::GetElement(unsigned index) const {
    Scaleform::GFx::Value element;
    m_value.GetElement(index, &element);
    return VScaleformValueConst(element);
}

bool VScaleformValue::Invoke(const char* function, const VScaleformValueArg* args, Scaleform::GFx::Value* result) {
    return m_value.Invoke(function, result, args ? args->GetValues() : nullptr,
                          args ? static_cast<unsigned>(args->GetCount()) : 0u);
}

bool VScaleformValue::Invoke(const char* function, std::initializer_list<Scaleform::GFx::Value> args,
                             Scaleform::GFx::Value* result) {
    return m_value.Invoke(function, result, args.begin(), static_cast<unsigned>(args.size()));
}

bool VScaleformValue::Apply(const char* function, Scaleform::GFx::Value* result, const VScaleformValueConst* args,
                            int count) {
    std::vector<Scaleform::GFx::Value> values;
    for (int i = 0; args && i < count; ++i) values.push_back(args[i].GetGFxValue());
    return m_value.Invoke(function, result, values.data(), static_cast<unsigned>(values.size()));
}

VSmartPtr<VScaleformValue> VScaleformValue::GetMemberValue(const char* name) const {
    Scaleform::GFx::Value member;
    if (!m_value.GetMember(name, &member)) return {};
    return VSmartPtr<VScaleformValue>(new VScaleformValue(member));
}

bool VScaleformValue::SetDisplayVisible(bool visible) {
    VScaleformDisplayInfo info;
    info.SetVisible(visible);
    return m_value.SetDisplayInfo(info);
}

bool VScaleformValue::GetDisplayVisible() const {
    VScaleformDisplayInfo info;
    return m_value.GetDisplayInfo(&info) && info.GetVisible();
}

bool VScaleformValue::SetDisplayPosition(double x, double y) {
    VScaleformDisplayInfo info;
    info.SetPosition(x, y);
    return m_value.SetDisplayInfo(info);
}
