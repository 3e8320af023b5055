#include "UI/InGame/InGameWindowCatalogue.h"

#include "GamePlugin/CDebugLog.h"
#include "UI/Framework/InGameWindow_cl.h"

namespace {

using Owner = InGameUIRow::Owner;
// The third state has no short alias here: a bare Empty in this namespace is the row builder
// below, so the enumerator has to be written as InGameUIRow::Empty.
constexpr auto Unbuilt = InGameUIRow::Unbuilt;
constexpr auto Built = InGameUIRow::Built;

// Makes a row that only reserves its index. The null class name is what the rest of the code tests
// through HasClass(), so the factory answers null for such a row and InGameUIRowOf() treats it as
// a fault. The row must still stand in the table, since leaving it out would shift every later row
// by one.
constexpr InGameUIRow Empty(int index, const char* indexName) {
    // The index name is kept even without a class: row 6 still carries its "Trade" name, while row
    // 80 passes "". The empty braces set every movie and extra value pointer to null.
    return InGameUIRow{index, indexName, nullptr, {}, 0, 0, Owner::None, nullptr, {}, InGameUIRow::Empty};
}

// Wraps the movie names because a plain array parameter would decay to a pointer and lose its
// size. In a row's call the outer braces build this struct and the inner ones its array, as in
// {{L"crosshair", L"HpState"}}.
struct Movies {
    // Slots a row doesn't name stay null: {{L"bank"}} gives "bank" and null, and {} as in row 108
    // gives two nulls. Naming more than kMaxMovieFiles files doesn't compile.
    const wchar_t* files[InGameUIRow::kMaxMovieFiles] = {};
};
// The same wrapper for the extra movie values, here with narrow strings where the movie names are
// wide.
struct Extras {
    // Row 50 fills all four slots with "page0" to "page3", so a fifth name for any row needs a
    // larger kMaxExtraValues first. Rows with fewer names leave null pointers after the last one,
    // which a reader of the row has to skip.
    const char* names[InGameUIRow::kMaxExtraValues] = {};
};

// Makes a row that has a class. The arguments follow the order of the row's fields, and the
// attribute and load bits are both plain unsigned values, so swapping these two would compile
// without a complaint. The row keeps only pointers to the names passed in; with string literals
// these stay valid for the whole run, and nothing has to free them.
constexpr InGameUIRow Ui(int index, const char* indexName, const char* className, Movies movies, unsigned attribute,
                         unsigned loadBits, Owner owner, const char* rootValueName, Extras extras,
                         InGameUIRow::State state) {
    // The two array members start as {} because an array can't be initialised from another array;
    // the loops below fill them in.
    InGameUIRow row{index, indexName, className, {}, attribute, loadBits, owner, rootValueName, {}, state};
    // Copies every slot, the null ones included. Row 106 ends with "crosshair" and "HpState" in
    // its two slots, row 0 with "inventory" and null.
    for (int i = 0; i < InGameUIRow::kMaxMovieFiles; ++i) row.movieFiles[i] = movies.files[i];
    // For row 3 this gives "SkillClass", "SkillSocial", null, null. The order is kept as written
    // in the table.
    for (int i = 0; i < InGameUIRow::kMaxExtraValues; ++i) row.extraValues[i] = extras.names[i];
    return row;
}

// Row i is UI index i.
constexpr InGameUIRow kRows[] = {
    Ui(0, "eInGamePanelDialogType_Inventory", "InventoryDialog_cl", {{L"inventory"}}, 0xA7, 0x8, Owner::Keep, nullptr, {}, Built),
    Ui(1, "eInGamePanelDialogType_Shape", "EquipmentDialog_cl", {{L"equip"}}, 0xA7, 0x8, Owner::Keep, "EquipThis", {}, Built),
    Ui(2, "eInGamePanelDialogType_Bank", "BankDialog_cl", {{L"bank"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(3, "eInGamePanelDialogType_Skill", "SkillDialog_cl", {{L"skill"}}, 0xA7, 0x8, Owner::Keep, "Skill", {"SkillClass", "SkillSocial"}, Built),
    Ui(4, "eInGamePanelDialogType_Quick", "QuickSlotDialog_cl", {{L"hotkey"}}, 0x4, 0x8, Owner::Keep, "QuickSlot", {"OnPassive"}, Built),
    Ui(5, "eInGamePanelDialogType_Shop", "ShopDialog_cl", {{L"shop"}}, 0xA7, 0x4, Owner::Keep, "Shop", {}, Built),
    Empty(6, "eInGamePanelDialogType_Trade"),
    Ui(7, "eInGamePanelDialogType_Upgrade", "UpgradeDialog_cl", {{L"upgrade"}}, 0xA7, 0x4, Owner::Keep, "UpgradeThis", {}, Built),
    Ui(8, "eInGamePanelDialogType_Quest", "QuestDialog_cl", {{L"quest"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(9, "eInGamePanelDialogType_Chatting", "ChattingDialog_cl", {{L"chatting"}}, 0x1F0, 0x8, Owner::None, "chatting", {}, Built),
    Ui(10, "eInGamePanelDialogType_Party", "PartyDialog_cl", {{L"party"}}, 0x1F0, 0x8, Owner::None, "onLoadParty", {}, Built),
    Ui(11, "eInGamePanelDialogType_CinemaTalk", "CinemaTalkDialog_cl", {{L"cinamatalk"}}, 0x0, 0x8, Owner::None, nullptr, {"onLoadCinemaTalk"}, Built),
    Ui(12, "eInGamePanelDialogType_MazeResult", "MazeResultDialog_cl", {{L"result"}}, 0x11, 0x8, Owner::Keep, nullptr, {}, Built),
    Ui(13, "eInGamePanelDialogType_NPCTalk", "NPCTalkDialog_cl", {{L"NPC_conv"}}, 0x87, 0x8, Owner::Keep, nullptr, {}, Built),
    Ui(14, "eInGamePanelDialogType_Tutorial", "TutorialDialog_cl", {{L"tutorialsmallpopup"}}, 0x24, 0x4, Owner::None, "tutorial", {}, Built),
    Empty(15, "eInGamePanelDialogType_MazeEnter"),
    Ui(16, "eInGamePanelDialogType_Status", "StatusDialog_cl", {{L"status"}}, 0xA7, 0x8, Owner::Keep, "onLoadStatus", {}, Built),
    Ui(17, "eInGamePanelDialogType_Revival", "RevivalDialog_cl", {{L"revival"}}, 0x11, 0x4, Owner::Keep, nullptr, {}, Built),
    Empty(18, "eInGamePanelDialogType_QuestSelect"),
    Ui(19, "eInGamePanelDialogType_QuestAlarm", "QuestAlramDialog_cl", {{L"questalarm"}}, 0x1F0, 0x8, Owner::Keep, "QuestAlram", {}, Built),
    Ui(20, "eInGamePanelDialogType_WorldMap", "WorldMapDialog_cl", {{L"totalmap"}}, 0x23, 0x4, Owner::None, "WorldMapPanel", {"WorldMap"}, Built),
    Ui(21, "eInGamePanelDialogType_Production", "ProductionDialog_cl", {{L"production"}}, 0xA7, 0x4, Owner::Take, "ProductionThis", {}, Built),
    Ui(22, "eInGamePanelDialogType_Title", "TitleDialog_cl", {{L"title"}}, 0xA7, 0x4, Owner::None, "onLoadTitle", {}, Built),
    Ui(23, "eInGamePanelDialogType_Community", "CommunityDialog_cl", {{L"community"}}, 0xA7, 0x4, Owner::None, "CommunityDialog", {}, Built),
    Ui(24, "eInGamePanelDialogType_AddFriend", "AddFriendDialog_cl", {{L"addfriend"}}, 0x1, 0x14, Owner::None, "AddfriendDialog", {}, Built),
    Ui(25, "eInGamePanelDialogType_AddBlock", "AddBlockDialog_cl", {{L"blockfriend"}}, 0x1, 0x14, Owner::None, "AddBlockDialog", {}, Built),
    Empty(26, "eInGamePanelDialogType_AkashicImport"),
    Ui(27, "eInGamePanelDialogType_Socket", "SocketDialog_cl", {{L"socket"}}, 0xA7, 0x14, Owner::Take, nullptr, {}, Built),
    Ui(28, "eInGamePanelDialogType_MailMain", "MailMainDialog_cl", {{L"mail"}}, 0xA7, 0x14, Owner::None, "MailMainDialog", {}, Built),
    Ui(29, "eInGamePanelDialogType_MailWrite", "MailWriteDialog_cl", {{L"mailwrite"}}, 0x1, 0x4, Owner::None, "MailWriteDialog", {}, Built),
    Ui(30, "eInGamePanelDialogType_MailRead", "MailReadDialog_cl", {{L"mailRead"}}, 0x1, 0x14, Owner::None, "MailReadDialog", {}, Built),
    Ui(31, "eInGamePanelDialogType_PersonalTrade", "PersonalTradeDialog_cl", {{L"personaltrade"}}, 0x10, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(32, "eInGamePanelDialogType_QuickMenu", "QuickMenuDialog_cl", {{L"quickmenu"}}, 0x1F0, 0x8, Owner::Keep, "QuickMenuThis", {}, Built),
    Empty(33, "eInGamePanelDialogType_UnityMazeResult"),
    Ui(34, "eInGamePanelDialogType_Feralogue", "FeralogueDialog_cl", {{L"feralogue"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Empty(35, "eInGamePanelDialogType_PersonalShop"),
    Ui(36, "eInGamePanelDialogType_SystemMenu", "SystemMenuDialog_cl", {{L"systemmenu"}}, 0x1, 0x14, Owner::Keep, "SystemMenuDialog", {}, Built),
    Ui(37, "eInGamePanelDialogType_LeagueManager", "LeagueManagerDialog_cl", {{L"leaguemanagement"}}, 0xA7, 0x4, Owner::Keep, "LeagueManagerDialog", {}, Built),
    Ui(38, "eInGamePanelDialogType_Achievement", "AchievementDialog_cl", {{L"gameProgressWindow"}}, 0xA7, 0x4, Owner::Keep, "AchievementDialog", {"AchievementList", "ShareList"}, Built),
    Ui(39, "eInGamePanelDialogType_ItemInfo", "ItemInfoDialog_cl", {{L"informationitem"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(40, "eInGamePanelDialogType_Help", "HelpDialog_cl", {{L"help"}}, 0xA7, 0x4, Owner::None, nullptr, {}, Built),
    Ui(41, "eInGamePanelDialogType_Option", "OptionDialog_cl", {{L"optionSetting"}}, 0xA7, 0x14, Owner::Keep, "OptionDialog", {}, Built),
    Ui(42, "eInGamePanelDialogType_AnotherInfo", "AnotherInfoDialog_cl", {{L"characterinfo"}}, 0xA7, 0x14, Owner::Keep, "AnotherInfoDialog", {}, Built),
    Ui(43, "eInGamePanelDialogType_RewardPopup", "RewardPopupDialog_cl", {{L"rewardwindow"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(44, "eInGamePanelDialogType_PackageBox", "PackageRandomBoxDialog_cl", {{L"packagebox"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(45, "eInGamePanelDialogType_PartySearch", "PartySearchDialog_cl", {{L"partysearch"}}, 0xA7, 0x4, Owner::Keep, "PartySearchDialog", {}, Built),
    Ui(46, "eInGamePanelDialogType_PartySupporter", "PartySupporterDialog_cl", {{L"partyfind"}}, 0xA7, 0x4, Owner::Keep, "onLoadPartyfind", {}, Built),
    Ui(47, "eInGamePanelDialogType_PartyAutoSearch", "PartyAutoSearchDialog_cl", {{L"partyautomatching"}}, 0x8, 0x4, Owner::Keep, "onLoadPartyautomatching", {}, Built),
    Ui(48, "eInGamePanelDialogType_LargeHelpPopup", "LargeHelpPopupDialog_cl", {{L"tutorialbigpopup"}}, 0x11, 0x4, Owner::None, nullptr, {}, Built),
    Ui(49, "eInGamePanelDialogType_RegionalMovement", "RegionalMovementDialog_cl", {{L"regionalmovement"}}, 0x9, 0x4, Owner::Keep, "RegionalMovementPanel", {"RegionalMovement"}, Built),
    Ui(50, "eInGamePanelDialogType_AkashicRecord", "AkashicRecordDialog_cl", {{L"akashicrecordmake"}}, 0xA7, 0x14, Owner::Keep, nullptr, {"page0", "page1", "page2", "page3"}, Built),
    Ui(51, "eInGamePanelDialogType_WebNoticePopup", "WebNoticeDialog_cl", {{L"WebNotify"}}, 0xA7, 0x4, Owner::None, "WebNoticeDialog_cl", {}, Built),
    Ui(52, "eInGamePanelDialogType_CubeInventory", "CubeInventoryDialog_cl", {{L"myroominven"}}, 0xB5, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(53, "eInGamePanelDialogType_HelperInfo", "HelperInfoDialog_cl", {{L"helper"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(54, "eInGamePanelDialogType_RegisterHelper", "HelperRegisterDialog_cl", {{L"registerhelper"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(55, "eInGamePanelDialogType_LeagueInfo", "LeagueInfoDialogEx_cl", {{L"leaguewindow"}}, 0xA7, 0x4, Owner::Keep, "LeagueInfoDialog", {"LeagueMasterPopup"}, Built),
    Ui(56, "eInGamePanelDialogType_LeagueList", "LeagueListDialog_cl", {{L"leagueranking"}}, 0xA7, 0x4, Owner::Keep, "LeagueListDialog", {"LeagueList"}, Built),
    Ui(57, "eInGamePanelDialogType_AnotherLeagueInfo", "AnotherLeagueInfoDialog_cl", {{L"leagueinformation"}}, 0xA7, 0x14, Owner::Keep, "AnotherLeagueInfoDialog", {}, Built),
    Ui(58, "eInGamePanelDialogType_LeagueApplicant", "LeagueApplicantDialog_cl", {{L"leaguesupport"}}, 0xA7, 0x4, Owner::Keep, "LeagueApplicantDialog", {}, Built),
    Ui(59, "eInGamePanelDialogType_AttendanceCheck", "AttendanceCheckDialog_cl", {{L"attendancecheck"}}, 0xA7, 0x14, Owner::Keep, "AttendanceCheckDialog", {}, Built),
    Ui(60, "eInGamePanelDialogType_HelpPopup", "HelpPopupDialog_cl", {{L"helppopup"}}, 0xA6, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(61, "eInGamePanelDialogType_ServerRadio", "ServerRadioDialog_cl", {{L"cashradiopopup"}}, 0xA7, 0x14, Owner::Keep, "ServerRadioDialog", {}, Built),
    Ui(62, "eInGamePanelDialogType_NameChange", "NameChangeDialog_cl", {{L"cashnamechangepopup"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(63, "eInGamePanelDialogType_SkillReset", "SkillResetDialog_cl", {{L"cashskillinitializepopup"}}, 0xA7, 0x4, Owner::Keep, "SkillResetDialog", {}, Built),
    Ui(64, "eInGamePanelDialogType_Exchange", "ExchangeDialog_cl", {{L"exchange"}}, 0xA7, 0x4, Owner::Keep, "ExchangeDialog", {"ExchangeSearch", "ExchangeEntry"}, Built),
    Ui(65, "eInGamePanelDialogType_ItemSealing", "ItemSealingDialog_cl", {{L"sealing"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(66, "eInGamePanelDialogType_Broach", "BroachDialog_cl", {{L"brooch"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(67, "eInGamePanelDialogType_ItemFixing", "ItemFixingDialog_cl", {{L"Fixing"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(68, "eInGamePanelDialogType_BroachCompose", "BroachComposeDialog_cl", {{L"broochcompose"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(69, "eInGamePanelDialogType_KeyInfo", "KeyInfoDialog_cl", {{L"operatingguide"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(70, "eInGamePanelDialogType_DisAssembleReward", "DisAssembleRewardDlg_cl", {{L"division"}}, 0x7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(71, "eInGamePanelDialogType_GachaUse", "GachaUseDialog_cl", {{L"gachapopup"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(72, "eInGamePanelDialogType_GachaResult", "GachaResultDialog_cl", {{L"gacharesult"}}, 0xAF, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(73, "eInGamePanelDialogType_RankingList", "RankingListDialog_cl", {{L"ranking"}}, 0xA7, 0x14, Owner::Keep, "RankingListDialog", {}, Built),
    Ui(74, "eInGamePanelDialogType_SocialItemUse", "SocialItemUseDialog_cl", {{L"socialitem"}}, 0xB5, 0x4, Owner::Keep, "SocialItemUseDialog", {}, Built),
    Ui(75, "eInGamePanelDialogType_Cultivation", "CultivationDialog_cl", {{L"cultivation"}}, 0xA7, 0x4, Owner::Keep, "CultivationDialog", {}, Built),
    Ui(76, "eInGamePanelDialogType_LeagueInventory", "LeagueInventoryDialog_cl", {{L"leagueinven"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(77, "eInGamePanelDialogType_LeagueEntrust", "LeagueEntrustDialog_cl", {{L"leagueentrust"}}, 0xA7, 0x4, Owner::Keep, "LeagueEntrustDialog", {}, Built),
    Ui(78, "eInGamePanelDialogType_Force", "ForceDialog_cl", {{L"force"}}, 0x1F0, 0x8, Owner::Keep, "ForceDialog", {}, Built),
    Ui(79, "eInGamePanelDialogType_ForceAutoMatching", "ForceAutoMatchingDialog_cl", {{L"forceautomatching"}}, 0x10, 0x4, Owner::Keep, "ForceAutoMatchingDialog", {}, Built),
    Empty(80, ""),
    Ui(81, "eInGamePanelDialogType_MyRoomNotice", "MyRoomNoticeDialog_cl", {{L"myroomboard"}}, 0xA7, 0x4, Owner::Keep, "MyRoomNoticeDialog", {}, Built),
    Ui(82, "eInGamePanelDialogType_PvpScore", "PvpScoreDialog", {{L"pvpscore"}}, 0x10, 0x1, Owner::None, "PvpScoreDialog", {}, Built),
    Ui(83, "eInGamePanelDialogType_PvpResult", "PvpResultDialog", {{L"pvpresult"}}, 0x11, 0x1, Owner::None, "PvpResultDialog", {}, Built),
    Ui(84, "eInGamePanelDialogType_RandomOptionChange", "RandomOptionChangeDlg_cl", {{L"itemOptionChange"}}, 0xA7, 0x4, Owner::Keep, "OptionChangeDiolog", {}, Built),
    Empty(85, ""),
    Ui(86, "eInGamePanelDialogType_WeeklyMission", "WeeklyMissionDialog_cl", {{L"weeklymission"}}, 0xA7, 0x4, Owner::Take, nullptr, {}, Built),
    Ui(87, "eInGamePanelDialogType_CouponInput", "CouponInputDialog_cl", {{L"couponinput"}}, 0xA7, 0x4, Owner::Keep, "CouponInputThis", {}, Built),
    Ui(88, "eInGamePanelDialogType_RaidRankingResult", "RaidRankingResultDialog_cl", {{L"district6ranking"}}, 0xA7, 0x4, Owner::Keep, "RaidRankingResultDialog", {}, Built),
    Ui(89, "eInGamePanelDialogType_SoulStoneManagement", "SoulStoneManagementDialog_cl", {{L"soulstone"}}, 0xA7, 0x14, Owner::Keep, nullptr, {}, Built),
    Ui(90, "eInGamePanelDialogType_BattleArena", "BattleArenaDialog_cl", {{L"battlearena"}}, 0xA7, 0x4, Owner::Keep, "BattleArenaDialogThis", {}, Built),
    Ui(91, "eInGamePanelDialogType_BattleArenaAutoMatching", "BattleArenaAutoMatchingDialog_cl", {{L"battleautomatching"}}, 0xB0, 0x4, Owner::Keep, "BattleArenaAutoMatchingThis", {}, Built),
    Ui(92, "eInGamePanelDialogType_BattleArenaResult", "BattleArenaResultDialog_cl", {{L"battlearenaresult"}}, 0xA3, 0x4, Owner::Keep, "BattleArenaResultDialogThis", {}, Built),
    Ui(93, "eInGamePanelDialogType_WebCashShop", "WebCashShopDialog_cl", {{L"webcashshop"}}, 0xA7, 0x4, Owner::None, nullptr, {}, Built),
    Ui(94, "eInGamePanelDialogType_WorldEvent", "WorldEventDialog_cl", {{L"event"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(95, "eInGamePanelDialogType_RouletteEvent", "RouletteEventDialog_cl", {{L"roulette"}}, 0xAF, 0x4, Owner::Keep, nullptr, {}, Built),
    Empty(96, ""),
    Ui(97, "eInGamePanelDialogType_AkashicRecordBook", "AkashicRecordBookDialog_cl", {{L"akashicrecordbook"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(98, "eInGamePanelDialogType_NetCafeBenefit", "NetCafeBenefitDialog_cl", {{L"netcafemenu"}}, 0xA7, 0x4, Owner::Keep, nullptr, {"NetCafeBenefitCostume", "NetCafeBenefitAkashic", "NetCafeBenefitReward"}, Built),
    Ui(99, "eInGamePanelDialogType_CostumeDye", "CostumeDyeDialog_cl", {{L"dye"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(100, "eInGamePanelDialogType_Equalizer", "EqualizerDialog_cl", {{L"equalizer"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(101, "eInGamePanelDialogType_QuestAccept", "QuestAcceptDialog_cl", {{L"questacceptpopup"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(102, "eInGamePanelDialogType_WorldBossInfo", "WorldBossInfoDialog_cl", {{L"worldboss"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(103, "eInGamePanelDialogType_CardMatchGame", "CardMatchGameDialog_cl", {{L"cardmatchgame"}}, 0xB5, 0x14, Owner::Keep, "CardMatchGameDialog", {}, Built),
    Ui(104, "eInGamePanelDialogType_BattlePass", "BattlePassDialog_cl", {{L"battlepass"}}, 0xA7, 0x4, Owner::Keep, "BattlePassDialog", {}, Built),
    Ui(105, "eInGamePanelDialogType_Extraction", "ExtractionDialog_cl", {{L"costumeextraction"}}, 0xA7, 0x4, Owner::Keep, nullptr, {}, Built),
    Ui(106, "", "HeadUpDisplay_cl", {{L"crosshair", L"HpState"}}, 0x0, 0x8, Owner::None, nullptr, {"CrossHair", "HpState"}, Built),
    Ui(107, "", "MiniMapControl_cl", {{L"minimap"}}, 0x0, 0x8, Owner::None, nullptr, {"MinimapPanel", "HelpAlarm"}, Built),
    Ui(108, "", "ToolTip_cl", {}, 0x0, 0x4, Owner::None, "ToolTip", {}, Built),
    Ui(109, "", "SkillNaviUI_cl", {{L"skillnavi"}}, 0x0, 0x8, Owner::None, "SkillNavi", {}, Built),
    Ui(110, "", "SkillGageUI_cl", {{L"skillgage"}}, 0x0, 0x8, Owner::None, "SkillGage", {}, Built),
    Ui(111, "", "QuillmarchContextMenu_cl", {}, 0x0, 0x4, Owner::None, nullptr, {}, Built),
    Ui(112, "", "ComboUI_cl", {{L"combo"}}, 0x0, 0x8, Owner::None, nullptr, {}, Built),
    Ui(113, "", "AkashicUseUI_cl", {{L"akashiceffect"}}, 0x0, 0x8, Owner::None, nullptr, {}, Built),
    Ui(114, "", "CasualRaidTimerUI_cl", {{L"casualraidtimer"}}, 0x0, 0x4, Owner::None, nullptr, {}, Built),
    Empty(115, ""),
    Ui(116, "", "DefensiveWeaponUI_cl", {{L"mechhud"}}, 0x0, 0x4, Owner::None, nullptr, {}, Built),
    Empty(117, ""),
    Ui(118, "", "MazeEnterUI_cl", {{L"maze"}}, 0x0, 0x8, Owner::None, nullptr, {}, Built),
    Ui(119, "", "UpgradeResultUI_cl", {{L"upgraderesult"}}, 0x0, 0x4, Owner::None, "UpgradeResult", {}, Built),
    Ui(120, "", "GamePadHelperUI_cl", {{L"gamepad"}}, 0x0, 0x4, Owner::None, "GamePadHelper", {}, Built),
    Ui(121, "", "GeneralMessageAlarmUI_cl", {{L"totalmessegedevice"}}, 0x0, 0x8, Owner::None, "GeneralMessageAlarm", {}, Built),
    Ui(122, "", "CashShopUI_cl", {{L"cashshop"}}, 0x0, 0x4, Owner::None, nullptr, {}, Built),
    Ui(123, "", "InfiniteTowerDialog_cl", {{L"infinitemaze"}}, 0x0, 0x4, Owner::None, "IronbarrowResultUI", {}, Built),
    Ui(124, "", "BossStringUI_cl", {{L"bossstring"}}, 0x0, 0x8, Owner::None, nullptr, {}, Built),
    Ui(125, "", "PrologueStringUI_cl", {{L"prologuestring"}}, 0x0, 0x4, Owner::None, nullptr, {}, Built),
    Ui(126, "", "CasualRaidEnterUI_cl", {{L"specialmazeenterance"}}, 0x0, 0x4, Owner::None, nullptr, {}, Built),
    Ui(127, "", "InfiniteTowerEnterUI_cl", {{L"ironbarrowenterance"}}, 0x0, 0x4, Owner::None, "IronbarrowEnterUI", {}, Built),
    Ui(128, "", "TargetUI_cl", {{L"target"}}, 0x0, 0x8, Owner::None, nullptr, {}, Built),
    Ui(129, "", "BattleArenaScoreBoard_cl", {{L"battlescoreboard"}}, 0x0, 0x4, Owner::None, "BattleArenaScoreBoardThis", {}, Built),
    Ui(130, "", "BattleArenaKillAlarm_cl", {{L"battlekillalarm"}}, 0x0, 0x4, Owner::None, "BattleArenaKillAlarmThis", {}, Built),
    Ui(131, "", "RoguelikePocketSelect_cl", {{L"roguelike"}}, 0x0, 0x4, Owner::None, "RoguelikePocketSelect", {}, Built),
    Ui(132, "", "RoguelikePocketSelectHistory_cl", {{L"roguelikelog"}}, 0x0, 0x4, Owner::None, "RoguelikePocketSelectHistory", {}, Built),
};
// Stops the build when a row is added or dropped without a decision about the size of the set. The
// number is the same as kInGameUICount in the header, and the two have to change together.
static_assert(std::size(kRows) == 133);

// Compares each row's own index with its position. A count alone would not notice two swapped rows
// or one index used twice with another left out. With row 7 placed before row 6, for example, the
// pass at i = 6 reads index 7 and answers false. Only the index is compared, so a wrong class or
// movie name in a row goes unnoticed here.
constexpr bool RowsInIndexOrder() {
    // The size is cast to int because it is unsigned, while i is compared with the signed index
    // field.
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
        if (kRows[i].index != i) return false;
    return true;
}
// FindInGameUIRow() indexes the table directly and depends on this. Without the check, a misplaced
// row would hand a caller another window's class and movie.
static_assert(RowsInIndexOrder());

// The load calls of the windows the play scene opens at its start, answered
// by their placeholders until the classes are built: the common load handler
// binds the window's part of the movie under the row's root value name. (The
// quick menu, 32, is built and answers its own.)
constexpr UICallbackEntry kQuestAlarmLoad[] = {UILoadCallback("onLoadQuestAlarm")};
// The call name is written out and not taken from the row. For index 10 it happens to equal the
// root value name "onLoadParty", while row 19 has "QuestAlram" beside the call "onLoadQuestAlarm",
// so changing one of the two names never changes the other.
constexpr UICallbackEntry kPartyLoad[] = {UILoadCallback("onLoadParty")};

// The load calls of the windows the quick menu's buttons open, answered the
// same way, so that a click opens the window (and a second closes it) before
// its class is built.
struct PlaceholderLoad {
    // The UI index this load call belongs to, and the key of the search; the position in the table
    // means nothing.
    int index;
    // An array of one and not a single entry, so that it converts straight to the span the lookup
    // returns.
    UICallbackEntry entries[1];
};
// Searched from the front, so the order is free, but an index should appear once: a second entry
// for it would never be reached. The same holds for 10 and 19, which the lookup answers before it
// comes to this table.
constexpr PlaceholderLoad kMenuWindowLoads[] = {
    {1, {UILoadCallback("onLoadEquip")}},
    {3, {UILoadCallback("onLoadSkill")}},
    {16, {UILoadCallback("onLoadStatus")}},
    {28, {UILoadCallback("onLoadMail")}},
    {38, {UILoadCallback("onLoadGameprogressWindow")}},
    {45, {UILoadCallback("onLoadPartysearch")}},
    {55, {UILoadCallback("onLoadLeagueWindow")}},
    {59, {UILoadCallback("onLoadAttendanceCheck")}},
    {64, {UILoadCallback("onLoadExchange")}},
    {90, {UILoadCallback("onLoadBattleArena")}},
    {94, {UILoadCallback("onLoadEvent")}},
    {98, {UILoadCallback("onLoadNetCafeMenu")}},
    {104, {UILoadCallback("onLoadBattlePass")}},
};

}  // namespace

// Answers a view into constant tables, which stays valid for the whole run and must not be freed.
// Index 16 passes the switch, matches the third entry of the menu table and gives a span of one,
// the call "onLoadStatus". The row's state isn't looked at, so the answer depends on the index
// alone.
std::span<const UICallbackEntry> InGameUIPlaceholderCallbackTable(int index) {
    switch (index) {
    case 19: return kQuestAlarmLoad;
    case 10: return kPartyLoad;
    // Not an end but the way on to the menu table below.
    default: break;
    }
    // The loop has to bind by reference. With a copy, the returned span would point into a loop
    // variable that is gone once the function returns.
    for (const PlaceholderLoad& load : kMenuWindowLoads)
        if (load.index == index) return load.entries;
    // An index without a load call, such as 0, 32 or a number outside the set, gives an empty
    // span, so a caller can loop over the result without a test.
    return {};
}

bool InGameUIRow::IsDialog() const { return index >= 0 && index < kInGameDialogCount; }

// The view includes the rows without a class, so a caller that walks it has to test HasClass()
// before using a class name. The rows are constant and keep their addresses for the whole run.
std::span<const InGameUIRow> GetInGameUICatalogue() { return kRows; }

// A non-null answer means only that the index lies in the set. Index 6 gives a row whose class
// name is null, while 133 and -1 give null.
const InGameUIRow* FindInGameUIRow(int index) {
    // The negative test is needed on its own, because the size is cast to int: -1 would pass the
    // second comparison and read in front of the table.
    if (index < 0 || index >= static_cast<int>(std::size(kRows))) return nullptr;
    // Position equals index, as checked at compile time, so no search is needed.
    return &kRows[index];
}

const InGameUIRow& InGameUIRowOf(int index) {
    // Classes name their own index: an index outside the set or without a
    // class is a fault of the class's declaration.
    static constexpr InGameUIRow kNoRow{-1, "", "UnknownInGameUI", {}, 0, 0, Owner::None, nullptr, {}, Unbuilt};
    const InGameUIRow* row = FindInGameUIRow(index);
    // The null test must come first. Both kinds of failure go on to the log: 133 because there is
    // no row, 6 because its row has no class.
    if (row && row->HasClass()) return *row;
    // Written on each failed call, with nothing to hold back repeats, so a lookup made every frame
    // with a wrong index would write every frame.
    CDebugLog::ShowLog(2, "InGameUIRowOf>> UI index %d holds no class", index);
    return kNoRow;
}

// Allocates the object and keeps no pointer to it, so the caller has to take it over. The row's
// state isn't tested: a row marked Built gets a placeholder as well, and choosing between a real
// class and a placeholder is left to the caller.
QuillmarchUIBase_cl* CreateInGameUIPlaceholder(const InGameUIRow& row) {
    // Rows such as 6 or 117 end here with null, which a caller going through the whole catalogue
    // has to expect.
    if (!row.HasClass()) return nullptr;
    if (row.IsDialog()) return new InGameDialogPlaceholder_cl(row);
    return new InGameHudPlaceholder_cl(row);
}
