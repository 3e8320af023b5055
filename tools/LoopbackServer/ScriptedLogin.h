#pragma once
// The login server's side of the road to the world, scripted on a loopback
// server: it answers each request of the conversation with the records the
// client reads, and points both reconnects (to the game server of the server
// list, then to the world's game server) back at itself.
//
//   (2, 1)  login            -> (2, 2)  accepted, with the account and both session values
//   (2, 3)  server list      -> (2, 4)  one server: this one
//   (2, 5)  server connect   -> (2, 17) the chosen server       (the client reconnects)
//   (2, 19) server entry     -> (2, 20) entered
//   (3, 17) character list   -> (3, 18) the characters
//   (3, 19) character select -> (3, 20) this address and port, the entry key (the client reconnects)
//   (3, 33) game-server entry-> (3, 34) entered, then (3, 48) the load sync
//   (3, 49) character info   -> (3, 50) the selected character
//
// Then the first minutes in the world, one answer batched in one send where
// the client must read the frames in one pass. The play scene asks for the
// channels each time it starts in a district:
//   (241, 1) channels, 1st    -> (4, 2)  district entry into the same world
//                                (the client loads the world again)
//   (241, 1) channels, 2nd    -> (4, 17) another player enters, (5, 2) its
//                                move (the queued record takes its start),
//                                (4, 19) an NPC enters and (1, 5) a keep-alive
//   (1, 5)  keep-alive answer    once both have come (in either order):
//   (3, 71) the entered player's -> (5, 2) a short move, (5, 4) its stop,
//           option list (asked      (4, 18) the player leaves, (4, 20) the
//           when it is built)       NPC leaves (unless KeepNpc holds it)
//   (1, 6)  ping                 -> (1, 6)  its tick echoed (the client's
//                                           round trip)
//
// Tests replace any answer (a refusal, an error reply, silence) with
// SetAnswer, or pick a named variation of the conversation (UseVariation,
// the server program's --answer). Answers are sent from the server's thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/Records/RecordCodec.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedLogin {
public:
    // What the script tells the client.
    struct Script {
        // The world date the first channels answer carries (seconds since
        // 1970, UTC).
        std::uint64_t serverTime = 1798372800;  // 2026-12-27 12:00:00 UTC
        std::uint32_t accountNumber = 70001;
        // The trade-password state the character list carries (2: entered
        // or not needed).
        std::uint8_t tradePasswordState = 2;
        // The server option switches the option answer turns on (1 the
        // trade password, 11 the market).
        std::vector<int> switchesOn;
        std::uint8_t accountOption = 3;
        std::uint32_t loginSession[2] = {0x51A0B001, 0x51A0B002};
        std::string authText = "loopback-auth";
        std::int16_t serverId = 1;
        std::string serverName = "Loopback";
        std::uint32_t loadLevel = 1;
        std::string address = "127.0.0.1";  // the port is the server's own
        std::uint16_t worldId = 10001;
        std::uint8_t channel = 2;
        std::uint32_t keyLowBits = 0x000ABCDE;  // the entry key's low 24 bits
        std::vector<STCharInfo> characters;     // two sample characters when empty
        // The play part: the district entry and the other player.
        float entryPosition[4] = {120.0f, 80.0f, 0.0f, 90.0f};  // x, y, z, yaw
        std::uint32_t otherPlayerId = 0x00D00001;
        float otherPosition[3] = {200.0f, 200.0f, 0.0f};
        float parkedTarget[2] = {900.0f, 200.0f};  // the first move, before the player is built
        float walkTarget[2] = {950.0f, 260.0f};
        std::int32_t keepAliveNumber = 4242;
        // The server's own keep-alive secret file ([KeepAlive] Secret=, as
        // the client root's "KeepAlive.ini"): an answer whose proof does not
        // match is refused. Empty: only the answer's number is checked.
        std::string keepAliveSecretFile;
        std::uint32_t npcId = 0x00E00001;
        std::uint32_t npcTableId = sample::kDemoNpc;  // the sample's demo NPC row
        float npcPosition[3] = {260.0f, 120.0f, 0.0f};
        // The selected character's money: what the sample's personal room
        // (tb_Myroom_Info row 1) costs; its soul points. The program's
        // --login money=N,soul-points=N sets both.
        std::uint64_t money = 5000;
        std::uint64_t soulPoints = 300;
        // Where a maze entry (world type 1) puts the character: the maze's
        // origin unless a road needs another spot.
        float mazeEntryPosition[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x, y, z, yaw
    };

    // Frames answering one request; empty: silence.
    using Answer = std::function<std::vector<Bytes>(const ReceivedFrame& request)>;

    explicit ScriptedLogin(LoopbackServer& server);
    ScriptedLogin(LoopbackServer& server, Script script);
    ~ScriptedLogin();
    ScriptedLogin(const ScriptedLogin&) = delete;
    ScriptedLogin& operator=(const ScriptedLogin&) = delete;

    // Called with every request before it is answered (server thread).
    void SetWatcher(std::function<void(const ReceivedFrame&)> watcher);
    // Replaces the scripted answer to (main, sub).
    void SetAnswer(std::uint8_t mainCmd, std::uint8_t subCmd, Answer answer);
    // The scripted answer to a request (what SetAnswer replaces).
    std::vector<Bytes> ScriptedAnswer(const ReceivedFrame& request);

    // A named change to the conversation: one request answered otherwise.
    struct Variation {
        const char* name;
        std::uint8_t mainCmd;  // the request answered otherwise
        std::uint8_t subCmd;
        std::vector<Bytes> (*answer)(const ScriptedLogin& script, const ReceivedFrame& request);
        const char* what;  // for the program's usage text
    };
    static std::span<const Variation> GetVariations();
    // Answers as the named variation does; false for an unknown name.
    bool UseVariation(const std::string& name);

    // The road's NPC stays for the run: the walk-away goes out without its
    // leave (4, 20). The answer sets whose windows work at that NPC call it
    // before the server starts, so that the NPC is there until their road
    // (which ends with the run) is done.
    void KeepNpc() { m_bKeepNpc = true; }
    bool KeepsNpc() const { return m_bKeepNpc; }

    const Script& GetScript() const { return m_Script; }
    // Moves the character's spot of a maze entry (before the server starts).
    void SetMazeEntryPosition(float x, float y, float z, float yaw);
    // The entry key of the character selection's answer: world id in bits 32
    // to 47, the channel in bits 24 to 31.
    std::int64_t GetEnterKey() const { return GetEnterKey(m_Script.worldId); }
    std::int64_t GetEnterKey(std::uint16_t worldId) const;
    // Requests the script answered and those it met without an answer, as
    // "(main, sub)" lines in order.
    std::vector<std::string> GetJournal() const;
    // Keep-alive answers whose proof matched the server's secret, and those
    // refused (a wrong proof, or a secret file the server cannot read).
    int GetVerifiedKeepAlives() const { return m_iKeepAliveVerified.load(); }
    int GetRefusedKeepAlives() const { return m_iKeepAliveRefused.load(); }

    // A frame whose fields are a record (its layout header included).
    template <class R>
    static Bytes RecordFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
        auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
        Wire::WriteRecord(*packet, record);
        const std::uint8_t* body = packet->GetBody();
        return MakeFrame(mainCmd, subCmd, Bytes(body + 2, body + packet->GetBodyLength()));
    }
    // A frame of a built message (main, sub and the fields written to it).
    static Bytes PacketFrame(const XPacket& packet);
    // The play part's frames (see the table above).
    Bytes DistrictEntryFrame() const { return WorldEntryFrame(m_Script.worldId); }
    // A world entry answer into the world (no server move) at the script's
    // entry position, or at `place` (x, y, z) facing the entry's yaw.
    Bytes WorldEntryFrame(std::uint16_t worldId, const float* place = nullptr) const;
    // The character selection's world entry answer under (3, subCmd): 20
    // for a known character, 21 for a new character's prologue.
    Bytes SelectionAnswerFrame(std::uint8_t subCmd) const;
    Bytes PlayerEnterFrame() const;
    Bytes MoveFrame(float targetX, float targetY) const;
    Bytes StopFrame() const;
    Bytes PlayerLeaveFrame() const;
    Bytes NpcEnterFrame() const;
    Bytes NpcLeaveFrame() const;
    // An NPC coming into sight (4, 19): its object id and table row at a
    // place of the world.
    static Bytes NpcInSightFrame(std::uint32_t objectId, std::uint32_t tableId, std::uint16_t worldId, float x,
                                 float y, float z);
    // The error reply to a request: sub | 0x80 and a 16-bit error code.
    static Bytes ErrorReply(std::uint8_t mainCmd, std::uint8_t subCmd, std::uint16_t code);

private:
    void OnRequest(const ReceivedFrame& request);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::map<std::uint16_t, Answer> m_Answers;
    std::function<void(const ReceivedFrame&)> m_Watcher;
    std::vector<std::string> m_Journal;
    int m_iPlayStarts = 0;  // channel requests seen (server thread only)
    // The walk and the leaving go out once the client answered the play
    // part's keep-alive and asked for the entered player's option list (it
    // asks when the player is built), whichever comes last (server thread).
    bool m_bKeepAliveAnswered = false;
    bool m_bHasSecret = false;
    std::string m_strSecret;  // the server's keep-alive secret
    std::atomic<int> m_iKeepAliveVerified{0};
    std::atomic<int> m_iKeepAliveRefused{0};
    // True when the answer's proof matches the server's secret (always
    // true without a secret file).
    bool VerifyKeepAlive(const ReceivedFrame& request);
    bool m_bOtherPlayerBuilt = false;
    bool m_bWalkSent = false;
    bool m_bKeepNpc = false;  // set before the server starts
    std::vector<Bytes> WalkAndLeaveOnce();
};

}  // namespace qmloop
