// Party search: the applicant notice.
#include "Manager/CPartySearchManager.h"

#include "GamePlugin/CDebugLog.h"

int CPartySearchManager::RefreshApplicantNotice() {
    m_bNoticePending = false;
    m_iShownApplicants = m_iApplicantCount;
    CDebugLog::ShowLog(2, "CPartySearchManager::RefreshApplicantNotice>> %d applicants", m_iShownApplicants);
    return m_iShownApplicants;
}
