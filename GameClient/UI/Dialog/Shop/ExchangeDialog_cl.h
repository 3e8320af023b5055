#pragma once
// The player market window (in-game window 64), least form: the money it
// shows ("SetMoney", one call per change, skipped while the movie is not
// bound).
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class ExchangeDialog_cl : public InGameWindow_cl<ExchangeDialog_cl, 64> {
public:
    static constexpr const char* kClassName = "ExchangeDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetMoney(std::int64_t money);
    std::int64_t GetMoney() const { return m_i64Money; }

private:
    std::int64_t m_i64Money = 0;
};
