#pragma once
// Party search: whether the own party was formed by the matching, the
// recruit applicants the leader has been told about, and the own recruit's
// two values (a leader change resets them).
#include <cstdint>

class CPartySearchManager {
public:
    static CPartySearchManager& GetInstance() {
        static CPartySearchManager instance;
        return instance;
    }
    void Init() {}
    // Drops what an earlier visit to the game left.
    void Reset() { *this = CPartySearchManager(); }
    void Update(float timeStep) { (void)timeStep; }

    void SetMatchedParty(bool matched) { m_bMatchedParty = matched; }
    bool IsMatchedParty() const { return m_bMatchedParty; }

    // The applicants go; with `notify` the next applicant notice shows none.
    void ClearApplicants(bool notify) {
        m_iApplicantCount = 0;
        if (notify) m_bNoticePending = true;
    }
    void SetApplicantCount(int count) { m_iApplicantCount = count > 0 ? count : 0; }
    int GetApplicantCount() const { return m_iApplicantCount; }
    // The party window's applicant notice shows the current count (logged
    // until the party window draws it); returns the count shown.
    int RefreshApplicantNotice();
    int GetShownApplicantCount() const { return m_iShownApplicants; }

    // The own recruit's values.
    void SetRecruitValues(std::uint32_t first, std::uint32_t second) {
        m_dwRecruitValue[0] = first;
        m_dwRecruitValue[1] = second;
    }
    std::uint32_t GetRecruitValue(int index) const { return index == 0 || index == 1 ? m_dwRecruitValue[index] : 0; }

private:
    bool m_bMatchedParty = false;
    bool m_bNoticePending = false;
    int m_iApplicantCount = 0;
    int m_iShownApplicants = -1;  // -1: no notice shown yet
    std::uint32_t m_dwRecruitValue[2] = {};
};
