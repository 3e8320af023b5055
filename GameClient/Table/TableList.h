/*
 * Holds the set of game data tables as macros and turns it into compile-time declarations: an
 * incomplete type for each row record, a number for each table and a trait that maps a row type to
 * its number, file name and key type. Users pass a three-argument macro to the list, and it is
 * expanded once per table; the table instance sources do this with one part at a time. The
 * expansions here depend on their order, since the traits name both the row types and the
 * enumerators produced before them. No run-time state is kept. A range check at the end tells
 * whether an integer of another width fits a key type before it is converted.
 */
#pragma once
// Every game data table, in load order: its row record, its file name (the
// letter case as on disk, without ".res") and the kind of its key; then the
// table manager's named lookups. The manager, its loaders, the writer and
// the tests all walk these lists.
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "Table/TableFieldKind.h"

// X(record, file name, key kind), in load order.
#define QM_TABLE_LIST(X) QM_TABLE_LIST_1(X) QM_TABLE_LIST_2(X) QM_TABLE_LIST_3(X) QM_TABLE_LIST_4(X)

// clang-format off
#define QM_TABLE_LIST_1(X) \
    X(TB_ACHIEVEMENT, "tb_Achievement", U32)                         \
    X(TB_ACHIEVEMENT_BEGIN, "tb_Achievement_begin", U16)             \
    X(TB_ACHIEVEMENT_EMBLEM, "tb_Achievement_Emblem", U16)           \
    X(TB_ACHIEVEMENT_SCRIPT, "tb_Achievement_Script", U32)           \
    X(TB_AKASHIC_COMBINATION, "tb_Akashic_Combination", U8)          \
    X(TB_AKASHIC_DISASSEMBLE, "tb_Akashic_Disassemble", U32)         \
    X(TB_AKASHIC_MAKE, "tb_Akashic_Make", U32)                       \
    X(TB_AKASHIC_PARTS, "tb_Akashic_Parts", U16)                     \
    X(TB_AKASHIC_RECORDS, "tb_Akashic_Records", U32)                 \
    X(TB_AKASHIC_SLOT_EXTEND, "Tb_Akashic_Slot_Extend", U8)          \
    X(TB_APPEARANCE, "tb_Appearance", U32)                           \
    X(TB_APPLYCHALLENGE, "tb_ApplyChallenge", U16)                   \
    X(TB_AURA, "tb_Aura", U16)                                       \
    X(TB_BANK_SLOT_EXTEND, "tb_Bank_Slot_Extend", U8)                \
    X(TB_BATTLE_ARENA_INFO, "tb_Battle_Arena_Info", U16)             \
    X(TB_BOOSTER, "tb_Booster", U16)                                 \
    X(TB_BOOSTER_SCRIPT, "tb_Booster_Script", U16)                   \
    X(TB_BROACH_SET, "Tb_Broach_Set", U16)                           \
    X(TB_BROACH_SET_BOOK, "tb_broach_set_book", S32)                 \
    X(TB_BROACH_SIMULATOR, "tb_broach_Simulator", U32)               \
    X(TB_BROACHDATA, "TB_BroachData", U32)                           \
    X(TB_BUFF, "tb_Buff", U16)                                       \
    X(TB_BUFF_SCRIPT, "tb_Buff_Script", U16)                         \
    X(TB_CASHBILLING_INFO, "tb_CashBilling_Info", U16)               \
    X(TB_CASHSHOP, "tb_CashShop", U32)                               \
    X(TB_CHALLENGEOPTION, "tb_ChallengeOption", U16)                 \
    X(TB_CHANGE_MOB_ID, "tb_Change_Mob_ID", U32)                     \
    X(TB_CHANGE_TAB, "tb_change_tab", U16)                           \
    X(TB_CHARACTER_BACKGROUND, "tb_Character_Background", U32)       \
    X(TB_CHARACTER_INFO, "tb_Character_Info", U16)                   \
    X(TB_CHARACTER_PARTS, "tb_Character_Parts", U16)                 \
    X(TB_CHATTINGCOMMAND, "tb_ChattingCommand", U32)                 \
    X(TB_CHATTINGFILTER, "tb_ChattingFilter", U32)                   \
    X(TB_CHECK_ACCESS_REWARD, "tb_Check_Access_Reward", U32)         \
    X(TB_CHECK_ATTENDANCE_INFO, "tb_Check_Attendance_Info", U32)     \
    X(TB_CHECK_ATTENDANCE_REWARD, "tb_Check_Attendance_Reward", U32) \
    X(TB_CHECK_ATTENDANCE_STREAK, "tb_Check_Attendance_Streak", U32) \
    X(TB_CINEMA_STRING, "tb_Cinema_String", U16)                     \
    X(TB_CLASS_FORM, "tb_Class_form", U32)                           \
    X(TB_CLASS_SPEECH, "tb_Class_Speech", U32)                       \
    X(TB_CLASS_SPEECH_2, "tb_Class_Speech_2", U32)                   \
    X(TB_CLASSBATTLE_ROLE, "tb_ClassBattle_Role", U16)               \
    X(TB_CLASSSELECT_INFO, "tb_ClassSelect_Info", U8)                \
    X(TB_COLOR, "tb_Color", U32)                                     \
    X(TB_COMBO_BUFF, "tb_Combo_Buff", U16)                           \
    X(TB_COMMON, "tb_Common", U32)                                   \
    X(TB_CONTROLKEYINFO, "tb_ControlKeyInfo", U16)                   \
    X(TB_COSTUME_EXTRACTION, "tb_Costume_Extraction", U32)           \
    X(TB_COSTUME_SOCKET, "tb_Costume_Socket", U32)                   \
    X(TB_CREATE_CLOTH, "tb_Create_Cloth", U16)                       \
    X(TB_CREATEOPTION, "tb_CreateOption", U16)                       \
    X(TB_CREDIT_RAISE, "tb_Credit_Raise", U16)                       \
    X(TB_CULTIVATION, "tb_Cultivation", U32)                         \
    X(TB_CUSTOMER_BENEFIT, "tb_Customer_Benefit", U32)               \
    X(TB_CUSTOMER_GRADE, "tb_Customer_Grade", U16)                   \
    X(TB_CUSTOMIZE_EYES, "tb_Customize_Eyes", U8)                    \
    X(TB_CUSTOMIZE_HAIR, "tb_Customize_Hair", U8)                    \
    X(TB_CUSTOMIZE_INFO, "tb_Customize_Info", U8)                    \
    X(TB_CUSTOMIZE_SKIN, "tb_Customize_Skin", U8)                    \
    X(TB_CUSTOMIZE_VIEW_ANI, "tb_Customize_View_Ani", U8)            \
    X(TB_CUSTOMIZE_VIEW_COSTUME, "tb_Customize_View_Costume", U8)    \
    X(TB_CUSTOMIZE_VIEW_SOUND, "tb_Customize_View_Sound", U8)        \
    X(TB_CUSTOMIZE_VIEW_WEAPON, "tb_Customize_View_Weapon", U8)      \
    X(TB_CUTSCENE_STRING, "tb_Cutscene_String", U32)                 \
    X(TB_DAILY_MISSION, "tb_Daily_Mission", U32)                     \
    X(TB_DAILYMAZE_PORTAL, "tb_DailyMaze_Portal", U16)               \
    X(TB_DECK_BONUS, "tb_Deck_Bonus", U16)                           \

// Continues the numbering: part 1 has 67 rows, so TB_DEF_ATTACK becomes 67 and TB_LOADING_IMG, the
// last row here, 133. Inserting a row in the middle shifts the number of each table after it, in
// this part and the later ones. TB_DISTRICT is the one table of this part with a signed key. The
// last row also ends in a backslash, so the blank line after it is what closes the macro; without
// it the next definition would be drawn into this one. A line comment between rows would swallow
// the rest of the list, because lines are joined before comments are removed.
#define QM_TABLE_LIST_2(X) \
    X(TB_DEF_ATTACK, "tb_Def_Attack", U16)                         \
    X(TB_DEFENSIVE_WEAPON, "tb_Defensive_Weapon", U32)             \
    X(TB_DICE_EPISODE, "tb_Dice_Episode", U32)                     \
    X(TB_DICE_EVENT, "tb_Dice_Event", U32)                         \
    X(TB_DICE_REWARD, "tb_Dice_Reward", U32)                       \
    X(TB_DISASSEMBLE, "tb_Disassemble", U32)                       \
    X(TB_DISTRICT, "tb_district", S16)                             \
    X(TB_DISTRICT_TRANSPORT, "tb_District_Transport", U16)         \
    X(TB_DIVERGENCE, "tb_Divergence", U32)                         \
    X(TB_DROP_SYMBOL, "Tb_Drop_Symbol", U16)                       \
    X(TB_DS_POINT, "tb_DS_Point", U16)                             \
    X(TB_DYE, "tb_Dye", U16)                                       \
    X(TB_DYE_INFO, "tb_Dye_Info", U16)                             \
    X(TB_ECHELON, "tb_Echelon", U8)                                \
    X(TB_EMOTICON, "tb_Emoticon", U32)                             \
    X(TB_EQUALIZER_INFO, "tb_Equalizer_Info", U32)                 \
    X(TB_EQUALIZER_SUMMON, "tb_Equalizer_Summon", U32)             \
    X(TB_EVENT_CONDITION, "tb_Event_Condition", U32)               \
    X(TB_FACTION, "tb_Faction", U32)                               \
    X(TB_FERALOGUE, "tb_feralogue", U16)                           \
    X(TB_FERALOGUE_STRING, "tb_feralogue_string", U16)             \
    X(TB_FRAGMENT_EXCHANGE, "tb_Fragment_Exchange", U32)           \
    X(TB_FRAGMENT_EXTRACTION, "tb_Fragment_Extraction", U32)       \
    X(TB_FX_BATTLEMATERIAL_LINK, "tb_FX_BattleMaterial_Link", U8)  \
    X(TB_GESTURE, "tb_Gesture", U32)                               \
    X(TB_GESTURE_SLOT_EXTEND, "tb_Gesture_Slot_Extend", U8)        \
    X(TB_HELP, "tb_Help", U32)                                     \
    X(TB_HELP_POPUP, "tb_Help_PopUp", U32)                         \
    X(TB_HELPER, "tb_Helper", U32)                                 \
    X(TB_HELPER_REWARD, "tb_Helper_Reward", U8)                    \
    X(TB_HIDDEN_EVENT, "tb_Hidden_Event", U16)                     \
    X(TB_HITVFX, "tb_HitVFX", U16)                                 \
    X(TB_INFINITE_TOWER, "tb_Infinite_Tower", U16)                 \
    X(TB_INFINITE_TOWER_MONSTER, "tb_Infinite_Tower_Monster", U32) \
    X(TB_INTERACTION_ITEM, "tb_Interaction_Item", U32)             \
    X(TB_INTERACTION_OBJECT, "tb_Interaction_Object", U32)         \
    X(TB_INVEN_SLOT_EXTEND, "tb_Inven_Slot_Extend", U8)            \
    X(TB_ITEM, "tb_Item", U32)                                     \
    X(TB_ITEM_CLASSIFY, "tb_Item_Classify", U32)                   \
    X(TB_ITEM_CLASSREWARD_LINK, "tb_Item_Classreward_Link", U16)   \
    X(TB_ITEM_COSTUMESET, "tb_Item_CostumeSet", U32)               \
    X(TB_ITEM_COUNTBOX, "tb_Item_CountBox", U32)                   \
    X(TB_ITEM_COUNTBOX_GROUP, "tb_Item_CountBox_Group", U32)       \
    X(TB_ITEM_EVOLUTION, "tb_Item_Evolution", U32)                 \
    X(TB_ITEM_EXTRACTION, "tb_item_extraction", U32)               \
    X(TB_ITEM_INFORMATION, "tb_item_information", U32)             \
    X(TB_ITEM_MODEL, "tb_item_model", U32)                         \
    X(TB_ITEM_PACKAGE, "tb_Item_Package", U32)                     \
    X(TB_ITEM_RANDOMBOX, "tb_Item_RandomBox", U32)                 \
    X(TB_ITEM_REPAIR, "tb_Item_Repair", U32)                       \
    X(TB_ITEM_SCRIPT, "tb_item_script", U32)                       \
    X(TB_ITEM_SETITEM, "tb_Item_SetItem", U32)                     \
    X(TB_ITEM_SIMILARGROUP, "tb_item_SimilarGroup", U32)           \
    X(TB_ITEM_SUBMODEL, "tb_Item_SubModel", U32)                   \
    X(TB_ITEM_TITLE, "tb_item_title", U32)                         \
    X(TB_ITEM_TITLE_CHANGE, "tb_Item_Title_Change", U16)           \
    X(TB_ITEM_TITLE_GROUP, "tb_item_Title_Group", U32)             \
    X(TB_ITEM_TITLE_VALUE, "tb_item_Title_Value", U32)             \
    X(TB_LEAGUE_ATTENDANCE, "tb_League_Attendance", U32)           \
    X(TB_LEAGUE_INFO, "tb_League_Info", U32)                       \
    X(TB_LEAGUE_MARK, "tb_League_Mark", U32)                       \
    X(TB_LEAGUE_RAID, "tb_League_Raid", U16)                       \
    X(TB_LEAGUE_SKILL, "tb_League_Skill", U32)                     \
    X(TB_LEAGUESKILL_SCRIPT, "tb_LeagueSkill_Script", U16)         \
    X(TB_LEVELUP_POINT, "tb_Levelup_Point", U8)                    \
    X(TB_LOADING, "tb_Loading", U16)                               \
    X(TB_LOADING_IMG, "tb_Loading_Img", U16)                       \

// Rows 134 to 200, with unsigned keys throughout. The key kind has to agree with the key field of
// the row record, and it can't be compared here because the records are only declared, not
// defined, in this header; TB_WORLD_EVENT_REWARD in part 4, for example, gives U32 both here and
// in its own field list. The file name is written out since it can't be derived from the record's
// name: TB_PVP_LIMIT goes with "tb_PvP_Limit" but TB_PVP_REVISE with "tb_PVP_Revise". Moving the
// last row to the head of part 4 would keep its number and change only which part's expansion
// handles it.
#define QM_TABLE_LIST_3(X) \
    X(TB_LOADING_STRING, "tb_Loading_String", U16)                 \
    X(TB_MAKE, "tb_Make", U32)                                     \
    X(TB_MAZE_ENTER_COUNT_GROUP, "tb_Maze_Enter_Count_Group", U16) \
    X(TB_MAZE_INFO, "tb_Maze_Info", U16)                           \
    X(TB_MAZE_OPEN_GROUP, "tb_Maze_Open_Group", U16)               \
    X(TB_MAZE_OPENCONTROL, "tb_Maze_OpenControl", U32)             \
    X(TB_MAZE_PORTAL, "tb_Maze_Portal", U16)                       \
    X(TB_MAZE_SELECT, "tb_Maze_Select", U16)                       \
    X(TB_MAZEREWARD_DIFFICULTY, "tb_MazeReward_Difficulty", U8)    \
    X(TB_MAZEREWARD_GOLDDIRECT, "tb_MazeReward_GoldDirect", U32)   \
    X(TB_MAZEREWARD_LEVEL, "tb_MazeReward_Level", U8)              \
    X(TB_MAZEREWARD_NORMAL, "tb_MazeReward_Normal", U16)           \
    X(TB_MAZEREWARD_PARTYVALUE, "tb_MazeReward_PartyValue", U8)    \
    X(TB_MAZEREWARD_RANK, "tb_MazeReward_Rank", U8)                \
    X(TB_MAZEREWARD_SOULVAPER, "tb_MazeReward_SoulVaper", U16)     \
    X(TB_MAZEREWARD_TIME, "tb_MazeReward_Time", U16)               \
    X(TB_MESSAGENOTIFYER, "tb_MessageNotifyer", U32)               \
    X(TB_MILEAGE, "tb_Mileage", U32)                               \
    X(TB_MODE_BI_SECTOR_INFO, "tb_Mode_BI_Sector_Info", U32)       \
    X(TB_MODE_BI_SKILL_EDIT, "tb_Mode_BI_Skill_Edit", U32)         \
    X(TB_MODE_BI_UPGRADE, "tb_Mode_BI_Upgrade", U32)               \
    X(TB_MODE_CARDMATCH_CARD, "tb_Mode_CardMatch_Card", U32)       \
    X(TB_MODE_CARDMATCH_FACTION, "tb_Mode_CardMatch_Faction", U32) \
    X(TB_MODE_CARDMATCH_RULE, "tb_Mode_CardMatch_Rule", U32)       \
    X(TB_MODE_DISTRICT6, "tb_Mode_District6", U8)                  \
    X(TB_MODE_DISTRICT6_DATE, "tb_Mode_District6_Date", U16)       \
    X(TB_MODE_OPERATION, "tb_Mode_Operation", U8)                  \
    X(TB_MODE_RESOURCES, "tb_Mode_Resources", U8)                  \
    X(TB_MONSTER, "tb_Monster", U32)                               \
    X(TB_MONSTER_BROKEN_PARTS, "tb_Monster_Broken_Parts", U32)     \
    X(TB_MONSTER_PARTS, "tb_Monster_Parts", U32)                   \
    X(TB_MONSTER_RIMLIGHT, "tb_Monster_RimLight", U32)             \
    X(TB_MONSTER_SCRIPT, "tb_Monster_script", U32)                 \
    X(TB_MONSTER_WEAPON, "tb_Monster_Weapon", U16)                 \
    X(TB_MYROOM_FURNITURE, "tb_Myroom_Furniture", U32)             \
    X(TB_MYROOM_GREED, "tb_Myroom_Greed", U32)                     \
    X(TB_MYROOM_INFO, "tb_Myroom_Info", U32)                       \
    X(TB_NAMEFILTER, "tb_NameFilter", U32)                         \
    X(TB_NAVIGATION_WARPMAP, "tb_Navigation_Warpmap", U32)         \
    X(TB_NOTICE, "tb_Notice", U32)                                 \
    X(TB_NPC, "tb_NPC", U32)                                       \
    X(TB_NPC_PARTS, "tb_NPC_Parts", U32)                           \
    X(TB_NPC_SCRIPT, "tb_NPC_Script", U32)                         \
    X(TB_OPERATION_INFO, "tb_Operation_Info", U32)                 \
    X(TB_OPTION_STRING, "tb_Option_String", U16)                   \
    X(TB_PARTYREVISE, "tb_PartyRevise", U32)                       \
    X(TB_PASS_INFO, "tb_Pass_Info", U32)                           \
    X(TB_PASS_REWARD, "tb_Pass_Reward", U32)                       \
    X(TB_PC_AKASHIC, "tb_PC_Akashic", U32)                         \
    X(TB_PC_COSTUME, "tb_PC_Costume", U32)                         \
    X(TB_PC_REWARD_SYSTEM, "tb_PC_Reward_System", U32)             \
    X(TB_PC_REWARD_SYSTEM_MONTH, "tb_PC_Reward_System_Month", U16) \
    X(TB_PHOTO_ITEM, "tb_Photo_Item", U32)                         \
    X(TB_POLLEN, "tb_Pollen", U32)                                 \
    X(TB_PRESET, "tb_PreSet", U16)                                 \
    X(TB_PVP_LEVELUP_POINT, "tb_PvP_levelup_Point", U16)           \
    X(TB_PVP_LIMIT, "tb_PvP_Limit", U16)                           \
    X(TB_PVP_REVISE, "tb_PVP_Revise", U16)                         \
    X(TB_PVP_REVISE_NI, "tb_PVP_Revise_NI", U16)                   \
    X(TB_PVP_ROLE, "tb_PvP_Role", U16)                             \
    X(TB_QUEST_CHAPTER, "tb_Quest_Chapter", U32)                   \
    X(TB_QUEST_CONDITION, "tb_Quest_Condition", U32)               \
    X(TB_QUEST_EPISODE, "tb_Quest_Episode", U32)                   \
    X(TB_QUEST_REWARD, "tb_Quest_Reward", U16)                     \
    X(TB_QUEST_SCRIPT, "tb_Quest_Script", U32)                     \
    X(TB_QUEST_SEASON, "tb_Quest_Season", U32)                     \
    X(TB_RANDOM_CHANGE, "tb_Random_Change", U32)                   \

// Rows 201 to 266. A table appended after TB_WORLD_EVENT_REWARD takes number 267 and leaves the
// existing numbers alone, which makes the end of this part the least disruptive place for a new
// one; it does raise Count by one. TB_TIME has a signed 32-bit key, so negative ids are within its
// range. Being listed here doesn't give a table a named lookup: those come from the separate
// lookup list below, which has an entry for TB_WORLD_EVENT but none for TB_WORLD_EVENT_REWARD.
// Such a table still gets its number and its trait.
#define QM_TABLE_LIST_4(X) \
    X(TB_RANDOM_GET, "tb_Random_Get", U16)                         \
    X(TB_RANDOM_GET_GROUP, "tb_Random_Get_Group", U16)             \
    X(TB_RANDOM_OPTION, "tb_Random_Option", U32)                   \
    X(TB_RANK_CATEGORY_GROUP, "tb_Rank_Category_Group", U8)        \
    X(TB_RANK_CHANGE, "tb_Rank_Change", U32)                       \
    X(TB_RANK_INFO, "tb_Rank_Info", U16)                           \
    X(TB_RANK_REWARD, "tb_Rank_Reward", U32)                       \
    X(TB_RANK_REWARD_TOTALPOINT, "tb_Rank_Reward_Totalpoint", U16) \
    X(TB_RANK_TIER, "tb_Rank_Tier", U16)                           \
    X(TB_REINFORCE, "tb_Reinforce", U32)                           \
    X(TB_REINFORCE_EXCHANGE, "tb_Reinforce_Exchange", U32)         \
    X(TB_REINFORCE_OPTION, "tb_Reinforce_Option", U32)             \
    X(TB_REPACKAGECOSTUME, "tb_RepackageCostume", U32)             \
    X(TB_RESVFX, "tb_ResVFX", U16)                                 \
    X(TB_ROOMRANK_REWARD, "tb_RoomRank_Reward", U16)               \
    X(TB_RSP_EVENT, "tb_RSP_Event", U16)                           \
    X(TB_SELECT_ITEM, "tb_Select_Item", U32)                       \
    X(TB_SFX_BATTLEMATERIAL, "tb_SFX_BattleMaterial", U8)          \
    X(TB_SFX_GROUNDMATERIAL, "tb_SFX_GroundMaterial", U8)          \
    X(TB_SHOP, "tb_Shop", U32)                                     \
    X(TB_SHOP_STRING, "tb_Shop_String", U32)                       \
    X(TB_SKILL, "tb_Skill", U32)                                   \
    X(TB_SKILL_ACTION, "tb_Skill_Action", U16)                     \
    X(TB_SKILL_DIVIDE, "tb_Skill_Divide", U32)                     \
    X(TB_SKILL_OPTION, "tb_Skill_Option", U32)                     \
    X(TB_SKILL_SCRIPT, "tb_Skill_Script", U16)                     \
    X(TB_SKILL_SLOT_EXTEND, "Tb_Skill_Slot_Extend", U8)            \
    X(TB_SOCIAL_ITEM, "tb_Social_Item", U16)                       \
    X(TB_SOCIAL_MOTION, "tb_Social_Motion", U16)                   \
    X(TB_SOCKET, "tb_Socket", U32)                                 \
    X(TB_SOUL_GUAGE, "tb_Soul_Guage", U8)                          \
    X(TB_SOULSTONE_LEVELUP, "tb_SoulStone_LevelUp", U32)           \
    X(TB_SPECIALMAZE_OPEN, "tb_SpecialMaze_Open", U16)             \
    X(TB_SPEECH, "tb_Speech", U32)                                 \
    X(TB_SPEECH_STRING, "tb_Speech_String", U32)                   \
    X(TB_SPEECH_TAG, "tb_Speech_tag", U8)                          \
    X(TB_STATISTICS, "tb_Statistics", U8)                          \
    X(TB_STATUS, "tb_Status", U16)                                 \
    X(TB_SUBWEAPON, "tb_SubWeapon", U32)                           \
    X(TB_SYSTEMMAIL, "tb_SystemMail", U8)                          \
    X(TB_TALK, "tb_Talk", U32)                                     \
    X(TB_TALK_LIST, "tb_Talk_List", U16)                           \
    X(TB_TALK_STRING, "tb_Talk_String", U16)                       \
    X(TB_TIME, "tb_Time", S32)                                     \
    X(TB_TITLE_INFO, "tb_Title_Info", U32)                         \
    X(TB_TITLE_REWARD, "tb_Title_Reward", U32)                     \
    X(TB_TITLE_STRING, "tb_Title_String", U32)                     \
    X(TB_TOOLTIP_STRING, "tb_Tooltip_String", U32)                 \
    X(TB_TRANSFER, "tb_Transfer", U32)                             \
    X(TB_TRANSFER_GROUP, "tb_Transfer_Group", U32)                 \
    X(TB_TRANSPORT_INFO, "tb_Transport_Info", U16)                 \
    X(TB_TRANSPORT_NPC_POS, "tb_Transport_NPC_Pos", U16)           \
    X(TB_UI_IMG, "tb_UI_Img", U16)                                 \
    X(TB_UI_POPUP, "tb_UI_PopUp", U16)                             \
    X(TB_UI_STRING, "tb_UI_String", U32)                           \
    X(TB_UNITY_EVENT, "tb_Unity_Event", U16)                       \
    X(TB_VFX_BATTLEMATERIAL, "tb_VFX_BattleMaterial", U8)          \
    X(TB_VFX_GROUNDMATERIAL, "tb_VFX_GroundMaterial", U8)          \
    X(TB_VOICERING, "tb_VoiceRing", U32)                           \
    X(TB_WARLORD_GUI, "tb_Warlord_GUI", U16)                       \
    X(TB_WEEK_DAY, "tb_Week_Day", U16)                             \
    X(TB_WEEK_GROUP, "tb_Week_Group", U8)                          \
    X(TB_WEEK_MISSION, "tb_Week_Mission", U16)                     \
    X(TB_WIN_POSE, "tb_Win_Pose", U32)                             \
    X(TB_WORLD_EVENT, "tb_world_event", U32)                       \
    X(TB_WORLD_EVENT_REWARD, "tb_world_event_reward", U32)         \

// L(lookup, record): a lookup by key. T(lookup, record, member): a lookup of
// a text table whose member is marked with the row's id while the text-id
// display is on.
#define QM_TABLE_LOOKUPS(L, T) \
    L(FindAchievement, TB_ACHIEVEMENT)                          \
    L(FindAchievementEmblem, TB_ACHIEVEMENT_EMBLEM)             \
    T(FindAchievementScript, TB_ACHIEVEMENT_SCRIPT, name)         \
    L(FindAkashicCombination, TB_AKASHIC_COMBINATION)           \
    L(FindAkashicDisassemble, TB_AKASHIC_DISASSEMBLE)           \
    L(FindAkashicMake, TB_AKASHIC_MAKE)                         \
    L(FindAkashicParts, TB_AKASHIC_PARTS)                       \
    L(FindAkashicRecords, TB_AKASHIC_RECORDS)                   \
    L(FindAkashicSlotExtend, TB_AKASHIC_SLOT_EXTEND)            \
    L(FindAppearance, TB_APPEARANCE)                            \
    L(FindApplyChallenge, TB_APPLYCHALLENGE)                    \
    L(FindAura, TB_AURA)                                        \
    L(FindBankSlotExtend, TB_BANK_SLOT_EXTEND)                  \
    L(FindBattleArenaInfo, TB_BATTLE_ARENA_INFO)                \
    L(FindBooster, TB_BOOSTER)                                  \
    T(FindBoosterScript, TB_BOOSTER_SCRIPT, markedText)         \
    L(FindBroachSet, TB_BROACH_SET)                             \
    L(FindBuff, TB_BUFF)                                        \
    T(FindBuffScript, TB_BUFF_SCRIPT, markedText)               \
    L(FindCashBillingInfo, TB_CASHBILLING_INFO)                 \
    L(FindChallengeOption, TB_CHALLENGEOPTION)                  \
    L(FindChangeTab, TB_CHANGE_TAB)                             \
    L(FindCharacterInfo, TB_CHARACTER_INFO)                     \
    L(FindCharacterParts, TB_CHARACTER_PARTS)                   \
    L(FindChattingCommand, TB_CHATTINGCOMMAND)                  \
    L(FindCheckAccessReward, TB_CHECK_ACCESS_REWARD)            \
    L(FindCheckAttendanceReward, TB_CHECK_ATTENDANCE_REWARD)    \
    L(FindCheckAttendanceStreak, TB_CHECK_ATTENDANCE_STREAK)    \
    L(FindClassForm, TB_CLASS_FORM)                             \
    L(FindClassSpeech, TB_CLASS_SPEECH)                         \
    L(FindClassSpeech2, TB_CLASS_SPEECH_2)                      \
    L(FindClassSelectInfo, TB_CLASSSELECT_INFO)                 \
    L(FindColor, TB_COLOR)                                      \
    L(FindCommon, TB_COMMON)                                    \
    L(FindCostumeExtraction, TB_COSTUME_EXTRACTION)             \
    L(FindCostumeSocket, TB_COSTUME_SOCKET)                     \
    L(FindCreateCloth, TB_CREATE_CLOTH)                         \
    L(FindCreateOption, TB_CREATEOPTION)                        \
    L(FindCultivation, TB_CULTIVATION)                          \
    L(FindCustomerBenefit, TB_CUSTOMER_BENEFIT)                 \
    L(FindCustomerGrade, TB_CUSTOMER_GRADE)                     \
    L(FindCustomizeEyes, TB_CUSTOMIZE_EYES)                     \
    L(FindCustomizeHair, TB_CUSTOMIZE_HAIR)                     \
    L(FindCustomizeInfo, TB_CUSTOMIZE_INFO)                     \
    L(FindCustomizeSkin, TB_CUSTOMIZE_SKIN)                     \
    L(FindCustomizeViewAni, TB_CUSTOMIZE_VIEW_ANI)              \
    L(FindCustomizeViewCostume, TB_CUSTOMIZE_VIEW_COSTUME)      \
    L(FindCustomizeViewSound, TB_CUSTOMIZE_VIEW_SOUND)          \
    L(FindCustomizeViewWeapon, TB_CUSTOMIZE_VIEW_WEAPON)        \
    T(FindCutsceneString, TB_CUTSCENE_STRING, text)               \
    L(FindDailyMission, TB_DAILY_MISSION)                       \
    L(FindDailyMazePortal, TB_DAILYMAZE_PORTAL)                 \
    L(FindDeckBonus, TB_DECK_BONUS)                             \
    L(FindDefAttack, TB_DEF_ATTACK)                             \
    L(FindDefensiveWeapon, TB_DEFENSIVE_WEAPON)                 \
    L(FindDiceReward, TB_DICE_REWARD)                           \
    L(FindDistrict, TB_DISTRICT)                                \
    L(FindDistrictTransport, TB_DISTRICT_TRANSPORT)             \
    L(FindDivergence, TB_DIVERGENCE)                            \
    L(FindDSPoint, TB_DS_POINT)                                 \
    L(FindDye, TB_DYE)                                          \
    L(FindDyeInfo, TB_DYE_INFO)                                 \
    L(FindEchelon, TB_ECHELON)                                  \
    L(FindEmoticon, TB_EMOTICON)                                \
    L(FindEqualizerInfo, TB_EQUALIZER_INFO)                     \
    L(FindFeralogue, TB_FERALOGUE)                              \
    T(FindFeralogueString, TB_FERALOGUE_STRING, text)           \
    L(FindFragmentExchange, TB_FRAGMENT_EXCHANGE)               \
    L(FindFXBattleMaterialLink, TB_FX_BATTLEMATERIAL_LINK)      \
    L(FindGesture, TB_GESTURE)                                  \
    L(FindHelper, TB_HELPER)                                    \
    L(FindHelperReward, TB_HELPER_REWARD)                       \
    L(FindHitVFX, TB_HITVFX)                                    \
    L(FindInfiniteTower, TB_INFINITE_TOWER)                     \
    L(FindInteractionObject, TB_INTERACTION_OBJECT)             \
    L(FindInvenSlotExtend, TB_INVEN_SLOT_EXTEND)                \
    L(FindItem, TB_ITEM)                                        \
    L(FindItemClassify, TB_ITEM_CLASSIFY)                       \
    L(FindItemCostumeSet, TB_ITEM_COSTUMESET)                   \
    L(FindItemCountBox, TB_ITEM_COUNTBOX)                       \
    L(FindItemInformation, TB_ITEM_INFORMATION)                 \
    L(FindItemEvolution, TB_ITEM_EVOLUTION)                     \
    L(FindItemModel, TB_ITEM_MODEL)                             \
    L(FindItemPackage, TB_ITEM_PACKAGE)                         \
    L(FindItemRepair, TB_ITEM_REPAIR)                           \
    T(FindItemScript, TB_ITEM_SCRIPT, markedText)               \
    L(FindItemSetItem, TB_ITEM_SETITEM)                         \
    L(FindItemSimilarGroup, TB_ITEM_SIMILARGROUP)               \
    L(FindItemSubModel, TB_ITEM_SUBMODEL)                       \
    L(FindItemTitle, TB_ITEM_TITLE)                             \
    L(FindItemTitleChange, TB_ITEM_TITLE_CHANGE)                \
    L(FindItemTitleGroup, TB_ITEM_TITLE_GROUP)                  \
    L(FindItemTitleValue, TB_ITEM_TITLE_VALUE)                  \
    L(FindLeagueAttendance, TB_LEAGUE_ATTENDANCE)               \
    L(FindLeagueMark, TB_LEAGUE_MARK)                           \
    L(FindLeagueSkill, TB_LEAGUE_SKILL)                         \
    T(FindLeagueSkillScript, TB_LEAGUESKILL_SCRIPT, markedText) \
    L(FindLevelupPoint, TB_LEVELUP_POINT)                       \
    L(FindLoadingImg, TB_LOADING_IMG)                           \
    L(FindMake, TB_MAKE)                                        \
    L(FindMazeEnterCountGroup, TB_MAZE_ENTER_COUNT_GROUP)       \
    L(FindMazeInfo, TB_MAZE_INFO)                               \
    L(FindMazeOpenControl, TB_MAZE_OPENCONTROL)                 \
    L(FindMazeOpenGroup, TB_MAZE_OPEN_GROUP)                    \
    L(FindMazePortal, TB_MAZE_PORTAL)                           \
    L(FindMazeSelect, TB_MAZE_SELECT)                           \
    L(FindMessageNotifyer, TB_MESSAGENOTIFYER)                  \
    L(FindModeBISkillEdit, TB_MODE_BI_SKILL_EDIT)               \
    L(FindModeBIUpgrade, TB_MODE_BI_UPGRADE)                    \
    L(FindModeCardMatchCard, TB_MODE_CARDMATCH_CARD)            \
    L(FindModeCardMatchFaction, TB_MODE_CARDMATCH_FACTION)      \
    L(FindModeCardMatchRule, TB_MODE_CARDMATCH_RULE)            \
    L(FindModeDistrict6, TB_MODE_DISTRICT6)                     \
    L(FindModeDistrict6Date, TB_MODE_DISTRICT6_DATE)            \
    L(FindModeResources, TB_MODE_RESOURCES)                     \
    L(FindMonster, TB_MONSTER)                                  \
    L(FindMonsterBrokenParts, TB_MONSTER_BROKEN_PARTS)          \
    L(FindMonsterParts, TB_MONSTER_PARTS)                       \
    L(FindMonsterRimLight, TB_MONSTER_RIMLIGHT)                 \
    T(FindMonsterScript, TB_MONSTER_SCRIPT, text)               \
    L(FindMonsterWeapon, TB_MONSTER_WEAPON)                     \
    L(FindMyroomFurniture, TB_MYROOM_FURNITURE)                 \
    L(FindMyroomGreed, TB_MYROOM_GREED)                         \
    L(FindMyroomInfo, TB_MYROOM_INFO)                           \
    L(FindNpc, TB_NPC)                                          \
    L(FindNpcParts, TB_NPC_PARTS)                               \
    T(FindNpcScript, TB_NPC_SCRIPT, text)                       \
    L(FindOperationInfo, TB_OPERATION_INFO)                     \
    L(FindOptionString, TB_OPTION_STRING)                       \
    L(FindPassInfo, TB_PASS_INFO)                               \
    L(FindPCRewardSystem, TB_PC_REWARD_SYSTEM)                  \
    L(FindPCRewardSystemMonth, TB_PC_REWARD_SYSTEM_MONTH)       \
    L(FindPhotoItem, TB_PHOTO_ITEM)                             \
    L(FindPollen, TB_POLLEN)                                    \
    L(FindPVPRevise, TB_PVP_REVISE)                             \
    L(FindPvPRole, TB_PVP_ROLE)                                 \
    L(FindQuestChapter, TB_QUEST_CHAPTER)                       \
    L(FindQuestEpisode, TB_QUEST_EPISODE)                       \
    L(FindQuestReward, TB_QUEST_REWARD)                         \
    T(FindQuestScript, TB_QUEST_SCRIPT, markedText)             \
    L(FindQuestSeason, TB_QUEST_SEASON)                         \
    L(FindRandomChange, TB_RANDOM_CHANGE)                       \
    L(FindRandomGetGroup, TB_RANDOM_GET_GROUP)                  \
    L(FindRandomOption, TB_RANDOM_OPTION)                       \
    L(FindRankChange, TB_RANK_CHANGE)                           \
    L(FindRankInfo, TB_RANK_INFO)                               \
    L(FindRankReward, TB_RANK_REWARD)                           \
    L(FindRankRewardTotalpoint, TB_RANK_REWARD_TOTALPOINT)      \
    L(FindReinforce, TB_REINFORCE)                              \
    L(FindReinforceOption, TB_REINFORCE_OPTION)                 \
    L(FindRepackageCostume, TB_REPACKAGECOSTUME)                \
    L(FindResVFX, TB_RESVFX)                                    \
    T(FindShopString, TB_SHOP_STRING, text)                     \
    L(FindSkill, TB_SKILL)                                      \
    L(FindSkillAction, TB_SKILL_ACTION)                         \
    L(FindSkillDivide, TB_SKILL_DIVIDE)                         \
    L(FindSkillOption, TB_SKILL_OPTION)                         \
    T(FindSkillScript, TB_SKILL_SCRIPT, markedText)             \
    L(FindSocialItem, TB_SOCIAL_ITEM)                           \
    L(FindSocket, TB_SOCKET)                                    \
    L(FindSpeech, TB_SPEECH)                                    \
    T(FindSpeechString, TB_SPEECH_STRING, text)                 \
    L(FindStatus, TB_STATUS)                                    \
    L(FindSubWeapon, TB_SUBWEAPON)                              \
    L(FindSystemMail, TB_SYSTEMMAIL)                            \
    L(FindTime, TB_TIME)                                        \
    L(FindTitleInfo, TB_TITLE_INFO)                             \
    L(FindTitleReward, TB_TITLE_REWARD)                         \
    T(FindTitleString, TB_TITLE_STRING, name)                   \
    T(FindTooltipString, TB_TOOLTIP_STRING, title)              \
    L(FindTransfer, TB_TRANSFER)                                \
    L(FindTransferGroup, TB_TRANSFER_GROUP)                     \
    L(FindTransportInfo, TB_TRANSPORT_INFO)                     \
    L(FindUIImg, TB_UI_IMG)                                     \
    L(FindUIPopUp, TB_UI_POPUP)                                 \
    T(FindUIString, TB_UI_STRING, text)                         \
    L(FindUnityEvent, TB_UNITY_EVENT)                           \
    L(FindVFXBattleMaterial, TB_VFX_BATTLEMATERIAL)             \
    L(FindVoiceRing, TB_VOICERING)                              \
    L(FindWeekGroup, TB_WEEK_GROUP)                             \
    L(FindWeekMission, TB_WEEK_MISSION)                         \
    L(FindWinPose, TB_WIN_POSE)                                 \
    L(FindWorldEvent, TB_WORLD_EVENT)                           \

// clang-format on

#define QM_TABLE_FORWARD(Type, name, K) struct Type;
// Becomes one "struct TB_...;" per table, using only the first argument of each row. An incomplete
// type is enough as a template argument, so the traits below can be specialised without the row
// headers, and a source that needs only numbers, names or key types needn't include them. Code
// that reads a row's fields has to include the full record as well, as the table instance sources
// do with AllRows.h. The declarations stand at global scope and must match the scope of the record
// definitions, or they would name different types. The semicolon is part of the macro because the
// list puts no separator between rows.
QM_TABLE_LIST(QM_TABLE_FORWARD)
#undef QM_TABLE_FORWARD

enum class QmTableId : int {
// Emits the record's name as an enumerator followed by a comma, so that Count can come directly
// after the expansion. The enumerators have the same spelling as the row structs declared above,
// which works because the enum is scoped: QmTableId::TB_ITEM is a number while plain TB_ITEM
// remains the type. In an unscoped enum the enumerator would hide the struct's name, and
// QmTableInfo<TB_ITEM> would then be read as passing a value where a type is required.
#define QM_TABLE_ENUM(Type, name, K) Type,
    // No enumerator has an initialiser, so each value is the table's zero-based position across
    // the four parts: TB_ACHIEVEMENT is 0, the later parts begin at 67, 134 and 201, and
    // TB_WORLD_EVENT_REWARD is 266. Count therefore equals the number of tables, 267, and is not
    // itself a table: a valid index runs from 0 to Count - 1, and an array with one slot per table
    // needs Count slots. The numbers follow the list, so code should use the names and not store
    // the values where they must survive a change of the list. Listing the same record twice fails
    // to compile here.
    QM_TABLE_LIST(QM_TABLE_ENUM)
#undef QM_TABLE_ENUM
        Count
};

// Compile-time facts about a table, looked up by its row type. The general template is declared
// but has no body, so asking for the key or index of a type that isn't in the table list stops the
// build with an incomplete-type error instead of yielding some default. Row serves purely as a
// tag: nothing of it is read, which is why the bare forward declaration is sufficient. To make a
// new record known here, add its row to one of the four list parts; a specialisation written by
// hand would lack an enumerator and a place in the other expansions of the list.
template <class Row>
struct QmTableInfo;
// Takes all three arguments of a list row. The kind is put straight after "QmFieldKind::", so the
// list must spell it exactly as an enumerator of that enum, without a qualifier. For
// X(TB_DISTRICT, "tb_district", S16) the result is kIndex 73 (67 rows of part 1 plus six before
// it), kName "tb_district" and Key std::int16_t. The string and float kinds would also be accepted
// at this point, giving std::wstring or float, but such a Key could not be used with QmKeyInRange,
// which requires an integer type. An S16 or S32 key stays signed, which decides how that check
// treats negative values.
#define QM_TABLE_INFO(Type, name, K)                                         \
    template <>                                                              \
    struct QmTableInfo<Type> {                                               \
        static constexpr int kIndex = static_cast<int>(QmTableId::Type);     \
        static constexpr const char* kName = name;                           \
        using Key = QmFieldType<QmFieldKind::K>::type;                       \
    };
// Must come after the forward declarations and the enum, since each specialisation names both the
// struct and its enumerator, and before code that uses QmTableInfo for a listed row: an explicit
// specialisation has to be declared before its first use. The static constexpr members are
// implicitly inline, so several sources can include this header without duplicate definitions at
// link time. The file names are just strings to the compiler: two rows with the same name but
// different records would pass here, whereas a repeated record would not. The helper macro is
// dropped afterwards, as the two before it are, so that its name stays free.
QM_TABLE_LIST(QM_TABLE_INFO)
#undef QM_TABLE_INFO

template <class Row>
using QmTableKey = typename QmTableInfo<Row>::Key;

// Whether an integer names a key of kind K, without narrowing it first.
template <std::integral K, std::integral T>
constexpr bool QmKeyInRange(T value) {
    // The check is split by sign because no single built-in type of at most 64 bits holds both
    // ends: long long can't represent unsigned values above 2^63 - 1, and unsigned long long turns
    // -1 into 2^64 - 1. Negative values are therefore settled here in signed arithmetic and the
    // rest below in unsigned arithmetic. For an unsigned T the block is discarded at compile time,
    // since its value can't be below zero. T is deduced from the argument and K is given by the
    // caller, as in QmKeyInRange<QmTableKey<TB_ITEM>>(id); the argument must arrive in its own
    // type, because a cast to K beforehand would already have lost the information tested here.
    if constexpr (std::is_signed_v<T>) {
        // A negative value is decided completely in this branch. With an unsigned K the answer is
        // false at once: -1 is no key of a U32 table, although converting it would give 4294967295
        // and could then match an unrelated row. With a signed K only the lower limit matters, as
        // a negative number can't exceed the upper one: for std::int16_t, -32768 is accepted and
        // -32769 refused. Both sides are widened to long long first, which keeps their values, so
        // the comparison doesn't depend on which of the two types is wider.
        if (value < 0)
            return std::is_signed_v<K> &&
                   static_cast<long long>(value) >= static_cast<long long>(std::numeric_limits<K>::min());
    }
    // Only zero and positive values get here, so widening to unsigned long long changes neither
    // the value nor the limit, which is positive for signed key types too. For std::uint8_t, 255
    // passes and 256 fails, where a plain conversion would turn 256 into key 0; for std::int16_t,
    // 40000 fails, where a conversion would give -25536. Without the branch above, a negative
    // value would arrive as a huge number, and one within a signed key's range would be refused
    // wrongly. A true result means that converting to K keeps the number, not that the table has a
    // row with that key; zero passes for each integer kind.
    return static_cast<unsigned long long>(value) <= static_cast<unsigned long long>(std::numeric_limits<K>::max());
}
