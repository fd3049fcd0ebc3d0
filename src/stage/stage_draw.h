// Drawing layers of the stage frame that live beside the code they show.
// The renderer calls them in its back-to-front order.
#pragma once

struct AttackObject;

// Every enemy slot in use (filter and blend set by the renderer).
void DrawEnemies();
// One enemy-owned attack object: DrawEnemyShot in enemy/enemy.h.
// The background effects of one pass: 0 behind the tile map, 1 in front of it.
void DrawBackgroundEffects(int pass, int shake);
// The scene's dim or dark tint (white while neither runs): the renderer sets
// it again after every world layer that changes it, as do some background effects.
void SetSceneTint();
// The boss-area intro card.
void DrawBossIntro();
// The running gauge specials and boss phase.
void DrawSpecialSlots();
// Final stage only: the final boss's name card, its phase card and the closing white fill.
void DrawFinalBossCards();
// The bonus shown when a boss phase is cleared.
void DrawPhaseBonusPopup();
// Curtains, area title card, stage card and area results.
void DrawAreaSequences();
