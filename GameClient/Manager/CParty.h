#pragma once
// The party the own player belongs to: the static party object that scripts
// reach as "PartyHandler". Its members and operations come with the party
// feature; scripts hold it already.
class CParty {
public:
    static CParty& GetInstance() {
        static CParty instance;
        return instance;
    }
};
