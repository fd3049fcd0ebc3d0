// The role functions of every enemy type, grouped by type. The dispatchers
// of enemy.h route to them; each family lives in its own file (the ordinary
// types in src/enemy/, the boss-area types in src/boss/). A role a type does
// not list here is routed to nothing, or to the family named beside it.
//
// InitActions(bank) and InitFrames(bank) write all 32 action rows and
// 32 x 32 frames of resource slot bank; Behaviour runs the AI of the states
// the behaviour step handles; ActionHandler the motion of the current action
// before the action step moves the slot; AnimFrame gives the cell to draw.
#pragma once

#include "enemy/enemy.h"
#include "player/player.h"

// ---------------------------------------------------------------- ordinary types

// 1 ENEMY_TYPE_KDA: Kda and Kdi (type 15) share every role; Kdh (13) uses the action handler
void KdaInitActions(int bank);
void KdaInitFrames(int bank);
void KdaBehaviour(EnemySlot* e, int index);
void KdaActionHandler(EnemySlot* e);
int KdaAnimFrame(EnemySlot* e);

// 2 ENEMY_TYPE_FAA
void FaaInitActions(int bank);
void FaaInitFrames(int bank);
void FaaBehaviour(EnemySlot* e, int index);
void FaaActionHandler(EnemySlot* e);
int FaaAnimFrame(EnemySlot* e);
void FaaDrawShots(AttackObject* obj);

// 3 ENEMY_TYPE_KDB: no action handler
void KdbInitActions(int bank);
void KdbInitFrames(int bank);
void KdbBehaviour(EnemySlot* e, int index);
int KdbAnimFrame(EnemySlot* e);

// 4 ENEMY_TYPE_FAB: its shots are drawn by FacDrawShots
void FabInitActions(int bank);
void FabInitFrames(int bank);
void FabBehaviour(EnemySlot* e, int index);
void FabActionHandler(EnemySlot* e);
int FabAnimFrame(EnemySlot* e);

// 5 ENEMY_TYPE_KDC
void KdcInitActions(int bank);
void KdcInitFrames(int bank);
void KdcBehaviour(EnemySlot* e, int index);
void KdcActionHandler(EnemySlot* e);
int KdcAnimFrame(EnemySlot* e);

// 6 ENEMY_TYPE_KDD
void KddInitActions(int bank);
void KddInitFrames(int bank);
void KddBehaviour(EnemySlot* e, int index);
void KddActionHandler(EnemySlot* e);
void KddMoveShot(AttackObject* obj);
int KddAnimFrame(EnemySlot* e);
void KddDrawShots(AttackObject* obj);

// 7 ENEMY_TYPE_USA
void UsaInitActions(int bank);
void UsaInitFrames(int bank);
void UsaBehaviour(EnemySlot* e, int index);
void UsaActionHandler(EnemySlot* e);
int UsaAnimFrame(EnemySlot* e);

// 8 ENEMY_TYPE_USB
void UsbInitActions(int bank);
void UsbInitFrames(int bank);
void UsbBehaviour(EnemySlot* e, int index);
void UsbActionHandler(EnemySlot* e);
int UsbAnimFrame(EnemySlot* e);
void UsbDrawShots(AttackObject* obj);

// 9 ENEMY_TYPE_FAC: FacDrawShots draws the shots of types 4 and 9
void FacInitActions(int bank);
void FacInitFrames(int bank);
void FacBehaviour(EnemySlot* e, int index);
void FacActionHandler(EnemySlot* e);
int FacAnimFrame(EnemySlot* e);
void FacDrawShots(AttackObject* obj);

// 10 ENEMY_TYPE_KDE
void KdeInitActions(int bank);
void KdeInitFrames(int bank);
void KdeBehaviour(EnemySlot* e, int index);
void KdeActionHandler(EnemySlot* e);
void KdeMoveShot(AttackObject* obj);
int KdeAnimFrame(EnemySlot* e);
void KdeDrawShots(AttackObject* obj);

// 11 ENEMY_TYPE_KDF
void KdfInitActions(int bank);
void KdfInitFrames(int bank);
void KdfBehaviour(EnemySlot* e, int index);
void KdfActionHandler(EnemySlot* e);
int KdfAnimFrame(EnemySlot* e);

// 12 ENEMY_TYPE_KDG
void KdgInitActions(int bank);
void KdgInitFrames(int bank);
void KdgBehaviour(EnemySlot* e, int index);
void KdgActionHandler(EnemySlot* e);
void KdgMoveShot(AttackObject* obj);
int KdgAnimFrame(EnemySlot* e);
void KdgDrawShots(AttackObject* obj);
// Its rows of the shared enemy-shot code: the set-up of the spin's box and
// of a bolt (param 1 and 2 place the bolts called on the character).
void KdgSetUpShot(AttackObject* obj, int param);

// 13 ENEMY_TYPE_KDH: its action handler is Kda's
void KdhInitActions(int bank);
void KdhInitFrames(int bank);
void KdhBehaviour(EnemySlot* e, int index);
int KdhAnimFrame(EnemySlot* e);

// 14 ENEMY_TYPE_FAD
void FadInitActions(int bank);
void FadInitFrames(int bank);
void FadBehaviour(EnemySlot* e, int index);
void FadActionHandler(EnemySlot* e);
void FadMoveShot(AttackObject* obj);
int FadAnimFrame(EnemySlot* e);
void FadDrawShots(AttackObject* obj);
// Fires an explosion from the Fad as if it stood at (x, y) in its guard's
// image, facing `facing` (-1 keeps its own), and restores the slot whole.
void FireFadExplosion(EnemySlot* fad, float x, float y, int facing);
// Its rows of the shared enemy-shot code: the set-up of a bomb, explosion or
// grenade (param: the bomb's or grenade's number in its volley), and what a
// hit adds to the plain hit effects.
void FadSetUpShot(AttackObject* obj, int param);
void FadShotHitEffects(AttackObject* obj, PlayerState* p, EnemySlot* fad);

// 16 ENEMY_TYPE_FAF
void FafInitActions(int bank);
void FafInitFrames(int bank);
void FafBehaviour(EnemySlot* e, int index);
void FafActionHandler(EnemySlot* e);
int FafAnimFrame(EnemySlot* e);
void FafDrawShots(AttackObject* obj);
// Its rows of the shared enemy-shot code: the set-up of the strike's box and
// of the orb, the orb's flight (true when it ended, to be left at once), and
// the effects of a hit.
void FafSetUpShot(AttackObject* obj);
bool FafMoveOrb(AttackObject* obj, const EnemySlot* faf);
void FafShotHitEffects(AttackObject* obj, PlayerState* p);

// ---------------------------------------------------------------- boss-area types

// Hul (type 17)
void HulInitActions(int bank);
void HulInitFrames(int bank);
void HulBehaviour(EnemySlot* e, int index);
void HulActionHandler(EnemySlot* e);
void HulInitShot(AttackObject* obj, int param);
void HulMoveShot(AttackObject* obj);
void HulShotHitsPlayer(AttackObject* obj, PlayerState* player);
int HulAnimFrame(EnemySlot* e);
void HulDrawShots(AttackObject* obj);

// Aide18 (type 18): frames from AideInitFrames; default shot hits; cell 0
void Aide18InitActions(int bank);
void Aide18Behaviour(EnemySlot* e, int index);
void Aide18ActionHandler(EnemySlot* e);
void Aide18InitShot(AttackObject* obj, int param);
void Aide18MoveShot(AttackObject* obj);
void Aide18DrawShots(AttackObject* obj);

// Sug (types 19 and 28): type 19 takes every role but its behaviour (Aide19Behaviour)
void SugInitActions(int bank);
void SugInitFrames(int bank);
void SugBehaviour(EnemySlot* e, int index);
void SugActionHandler(EnemySlot* e);
void SugInitShot(AttackObject* obj, int param);
void SugMoveShot(AttackObject* obj);
void SugShotHitsPlayer(AttackObject* obj, PlayerState* player);
int SugAnimFrame(EnemySlot* e);
void SugDrawShots(AttackObject* obj);

// Aide (types 18, 20 and 21): AideInitActions serves 20 and 21, AideInitFrames 18, 20 and 21
void AideInitActions(int bank);
void AideInitFrames(int bank);

// Aide19 (type 19)
void Aide19Behaviour(EnemySlot* e, int index);

// Aide20 (type 20)
void Aide20Behaviour(EnemySlot* e, int index);

// Aide21 (type 21)
void Aide21Behaviour(EnemySlot* e, int index);

// Wix (type 22)
void WixInitActions(int bank);
void WixInitFrames(int bank);
void WixBehaviour(EnemySlot* e, int index);
void WixActionHandler(EnemySlot* e);
void WixInitShot(AttackObject* obj, int param);
void WixMoveShot(AttackObject* obj);
void WixShotHitsPlayer(AttackObject* obj, PlayerState* player);
int WixAnimFrame(EnemySlot* e);
void WixDrawShots(AttackObject* obj);

// Dru (type 23)
void DruInitActions(int bank);
void DruInitFrames(int bank);
void DruBehaviour(EnemySlot* e, int index);
void DruActionHandler(EnemySlot* e);
void DruInitShot(AttackObject* obj, int param);
void DruMoveShot(AttackObject* obj);
void DruShotHitsPlayer(AttackObject* obj, PlayerState* player);
int DruAnimFrame(EnemySlot* e);
void DruDrawShots(AttackObject* obj);

// Pav (type 24)
void PavInitActions(int bank);
void PavInitFrames(int bank);
void PavBehaviour(EnemySlot* e, int index);
void PavActionHandler(EnemySlot* e);
void PavInitShot(AttackObject* obj, int param);
void PavMoveShot(AttackObject* obj);
void PavShotHitsPlayer(AttackObject* obj, PlayerState* player);
int PavAnimFrame(EnemySlot* e);
void PavDrawShots(AttackObject* obj);

// Ibb (type 25)
void IbbInitActions(int bank);
void IbbInitFrames(int bank);
void IbbBehaviour(EnemySlot* e, int index);
void IbbActionHandler(EnemySlot* e);
void IbbInitShot(AttackObject* obj, int param);
void IbbMoveShot(AttackObject* obj);
void IbbShotHitsPlayer(AttackObject* obj, PlayerState* player);
int IbbAnimFrame(EnemySlot* e);
void IbbDrawShots(AttackObject* obj);

// Zet (type 26)
void ZetInitActions(int bank);
void ZetInitFrames(int bank);
void ZetBehaviour(EnemySlot* e, int index);
void ZetActionHandler(EnemySlot* e);
void ZetInitShot(AttackObject* obj, int param);
void ZetMoveShot(AttackObject* obj);
void ZetShotHitsPlayer(AttackObject* obj, PlayerState* player);
int ZetAnimFrame(EnemySlot* e);
void ZetDrawShots(AttackObject* obj);

// Vau (type 27)
void VauInitActions(int bank);
void VauInitFrames(int bank);
void VauBehaviour(EnemySlot* e, int index);
void VauActionHandler(EnemySlot* e);
void VauInitShot(AttackObject* obj, int param);
void VauMoveShot(AttackObject* obj);
void VauShotHitsPlayer(AttackObject* obj, PlayerState* player);
int VauAnimFrame(EnemySlot* e);
void VauDrawShots(AttackObject* obj);

// Rv1 (type 29)
void Rv1InitActions(int bank);
void Rv1InitFrames(int bank);
void Rv1Behaviour(EnemySlot* e, int index);
void Rv1ActionHandler(EnemySlot* e);
void Rv1InitShot(AttackObject* obj, int param);
void Rv1MoveShot(AttackObject* obj);
void Rv1ShotHitsPlayer(AttackObject* obj, PlayerState* player);
int Rv1AnimFrame(EnemySlot* e);
void Rv1DrawShots(AttackObject* obj);

// Rv2 (type 30)
void Rv2InitActions(int bank);
void Rv2InitFrames(int bank);
void Rv2Behaviour(EnemySlot* e, int index);
void Rv2ActionHandler(EnemySlot* e);
void Rv2InitShot(AttackObject* obj, int param);
void Rv2MoveShot(AttackObject* obj);
void Rv2ShotHitsPlayer(AttackObject* obj, PlayerState* player);
int Rv2AnimFrame(EnemySlot* e);
void Rv2DrawShots(AttackObject* obj);

// Rv3 (type 31)
void Rv3InitActions(int bank);
void Rv3InitFrames(int bank);
void Rv3Behaviour(EnemySlot* e, int index);
void Rv3ActionHandler(EnemySlot* e);
void Rv3InitShot(AttackObject* obj, int param);
void Rv3MoveShot(AttackObject* obj);
void Rv3ShotHitsPlayer(AttackObject* obj, PlayerState* player);
int Rv3AnimFrame(EnemySlot* e);
void Rv3DrawShots(AttackObject* obj);

// Lst (type 32)
void LstInitActions(int bank);
void LstInitFrames(int bank);
void LstBehaviour(EnemySlot* e, int index);
void LstActionHandler(EnemySlot* e);
void LstInitShot(AttackObject* obj, int param);
void LstMoveShot(AttackObject* obj);
void LstShotHitsPlayer(AttackObject* obj, PlayerState* player);
int LstAnimFrame(EnemySlot* e);
void LstDrawShots(AttackObject* obj);
