/*
 * Hands out the one manager, built at the first GetInstance call.
 */
#include "UI/UIManager.h"

UIManager& UIManager::GetInstance() {
    static UIManager instance;
    return instance;
}

void UIManager::PreInit() {}
void UIManager::Init() {}
void UIManager::Shutdown() {}
void UIManager::UpdateInBackground(float) {}
