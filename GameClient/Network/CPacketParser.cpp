#include "Network/CPacketParser.h"

CPacketParser& CPacketParser::GetInstance() {
    static CPacketParser instance;
    return instance;
}

void CPacketParser::Update(float) {}
