#pragma once
// The world the premium-shop catalogue reads in the running game: the local
// player, the inventory, cube inventory and equipment windows, the server
// clock and the login values.
#include "Manager/CCashShopCatalog.h"

class CashShopGameWorld final : public ICashShopWorld {
public:
    static const CashShopGameWorld& Instance();

    bool HasPlayer() const override;
    int PlayerClass() const override;
    int PlayerLevel() const override;
    std::int64_t PlayerCash() const override;
    std::uint16_t CreatedLook(int kind) const override;
    std::uint16_t CurrentLook(int kind) const override;
    std::uint16_t FaceId() const override;
    bool HasFreePlace(int bag, int n) const override;
    bool HoldsItem(std::uint32_t itemId, int bag) const override;
    std::vector<std::pair<std::uint32_t, std::int64_t>> WornCostumeItems() const override;
    std::int64_t Now() const override;
    int AccountAge() const override;
    bool IsClassOpen(int characterClass) const override;
    void AppendChargeNumber(std::wstring& text) const override;
};
