#pragma once

/// The battle layer's children: the tags that find them again and the order they are drawn in.
/// The scene and its parts (HUD, waves, rewards, end panels) add to the same layer, so they share
/// these numbers; the scene offers them under its own name too (BattleScene::kTagBase ...).
struct BattleLayerTags
{
    // Children found again by tag.
    static constexpr int kTagBase = 1001;
    static constexpr int kTagLivesLabel = 1002;
    static constexpr int kTagPauseIconMenu = 1003;
    static constexpr int kTagPauseIconItem = 1004;
    static constexpr int kTagMenuButtonMenu = 1005;
    static constexpr int kTagPauseMenuBackground = 1006;
    static constexpr int kTagPauseMenuTitle = 1007;
    static constexpr int kTagPauseMenuButtons = 1008;
    static constexpr int kTagDiamondIcon = 1010;
    static constexpr int kTagDiamondLabel = 1012;
    static constexpr int kTagHintMask = 1013;
    static constexpr int kTagHintPicture = 1014;
    static constexpr int kTagHintMenu = 1015;
    static constexpr int kTagCashPopUp = 1016;
    static constexpr int kTagSpeedMenu = 1017;
    static constexpr int kTagStatsOverlay = 1018;
    static constexpr int kTagReplayLabel = 1019;

    // Drawing order of the layer's children.
    static constexpr int kZBackground = 0;
    static constexpr int kZMap = 1;
    static constexpr int kZClearAllBanner = 1000;
    static constexpr int kZMapObjectBase = 5000; // − y
    static constexpr int kZCellBase = 9000;      // − y
    static constexpr int kZEnemyBase = 10000;    // − y
    static constexpr int kZBase = 10000;
    static constexpr int kZStartSign = 19998;
    static constexpr int kZTowerSelecter = 20000;
    static constexpr int kZPathArrow = 49998;
    static constexpr int kZCountDown = 49999;
    static constexpr int kZCashPopUp = 49999;
    static constexpr int kZHud = 50000;
    static constexpr int kZPauseMenuBackground = 50001;
    static constexpr int kZPauseMenu = 50002;
    static constexpr int kZHintMask = 50001;
    static constexpr int kZHintPicture = 50002;
    static constexpr int kZHintMenu = 50003;
    static constexpr int kZPanel = 50010;
    static constexpr int kZPanelButtons = 50015;
    static constexpr int kZStatsOverlay = 50020;
};
