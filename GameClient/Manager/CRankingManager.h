#pragma once
// Ranking tiers ("tb_Rank_Tier").

class CRankingManager {
public:
    // The tier of the tier row whose range holds the points: above its
    // minimum (field 3) and at most its maximum (field 4); 0 points match a
    // row starting at 0. -1 when no row holds them.
    static int GetTierByPoint(int points);
};
