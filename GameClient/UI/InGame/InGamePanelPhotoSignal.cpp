/*
 * Hands a photo's path, name, caption and frame number to the panel's movie.
 */
#include "UI/InGame/InGamePanel_cl.h"

void InGamePanel_cl::ShowGetPhotoSignal(const std::wstring& path, const std::wstring& name,
                                        const std::wstring& caption, int frame) {
    InvokeRoot("ShowGetPhotoSignal", {path, name, caption, static_cast<double>(frame)});
}
