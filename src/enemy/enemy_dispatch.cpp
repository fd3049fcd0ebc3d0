// The per-type dispatch: one switch per role over the 32 enemy types. Kdi
// (15) runs Kda's functions, Kdh (13) Kda's action handler, type 19 Sug's
// roles with a behaviour of its own, and Fab's shots are drawn by Fac's
// drawing. A role a type lacks does nothing; its anim frame is cell 0. The
// shot roles marked "inline" are rules written inside InitEnemyShot and
// UpdateEnemyShot, so they are routed to nothing here.
#include "enemy/enemy_types.h"

// Runs the action-table setup of one enemy type for one bank by calling that type's initialiser.
// The bank is checked here, before any initialiser runs, so a bank below 0 or at or past
// ENEMY_BANK_COUNT changes nothing. A type with no case leaves the bank as it was.
void RunEnemyInitActions(int type, int bank) {
    // For example, bank -1 returns at once, as does bank ENEMY_BANK_COUNT itself. Only 0 up to
    // ENEMY_BANK_COUNT - 1 reach the switch.
    if (bank < 0 || bank >= ENEMY_BANK_COUNT) return;
    switch (type) {
    case ENEMY_TYPE_KDA: KdaInitActions(bank); break;
    case ENEMY_TYPE_FAA: FaaInitActions(bank); break;
    case ENEMY_TYPE_KDB: KdbInitActions(bank); break;
    case ENEMY_TYPE_FAB: FabInitActions(bank); break;
    case ENEMY_TYPE_KDC: KdcInitActions(bank); break;
    case ENEMY_TYPE_KDD: KddInitActions(bank); break;
    case ENEMY_TYPE_USA: UsaInitActions(bank); break;
    case ENEMY_TYPE_USB: UsbInitActions(bank); break;
    case ENEMY_TYPE_FAC: FacInitActions(bank); break;
    case ENEMY_TYPE_KDE: KdeInitActions(bank); break;
    case ENEMY_TYPE_KDF: KdfInitActions(bank); break;
    case ENEMY_TYPE_KDG: KdgInitActions(bank); break;
    case ENEMY_TYPE_KDH: KdhInitActions(bank); break;
    case ENEMY_TYPE_FAD: FadInitActions(bank); break;
    case ENEMY_TYPE_KDI: KdaInitActions(bank); break; // Kda's tables
    case ENEMY_TYPE_FAF: FafInitActions(bank); break;
    case ENEMY_TYPE_HUL: HulInitActions(bank); break;
    // Type 18 has its own action initialiser but takes the shared AideInitFrames in
    // RunEnemyInitFrames. Its actions and frames therefore come from different routines.
    case ENEMY_TYPE_AIDE18: Aide18InitActions(bank); break;
    case ENEMY_TYPE_AIDE19: SugInitActions(bank); break; // Sug's tables
    // Types 20 and 21 fall through to one call, so both start from the same action tables and the
    // same frame tables.
    case ENEMY_TYPE_AIDE20:
    case ENEMY_TYPE_AIDE21: AideInitActions(bank); break;
    case ENEMY_TYPE_WIX: WixInitActions(bank); break;
    case ENEMY_TYPE_DRU: DruInitActions(bank); break;
    case ENEMY_TYPE_PAV: PavInitActions(bank); break;
    case ENEMY_TYPE_IBB: IbbInitActions(bank); break;
    case ENEMY_TYPE_ZET: ZetInitActions(bank); break;
    case ENEMY_TYPE_VAU: VauInitActions(bank); break;
    case ENEMY_TYPE_SUG: SugInitActions(bank); break;
    case ENEMY_TYPE_RV1: Rv1InitActions(bank); break;
    case ENEMY_TYPE_RV2: Rv2InitActions(bank); break;
    case ENEMY_TYPE_RV3: Rv3InitActions(bank); break;
    case ENEMY_TYPE_LST: LstInitActions(bank); break;
    default: break; // outside 1-32
    }
}

// Frame-table setup, with the same bank guard as RunEnemyInitActions. For every type except 18,
// the routine named here belongs to the same family as the one in the action switch. A change to
// either switch must keep that pairing, or a bank would get actions and frames from different
// types.
void RunEnemyInitFrames(int type, int bank) {
    if (bank < 0 || bank >= ENEMY_BANK_COUNT) return;
    switch (type) {
    case ENEMY_TYPE_KDA: KdaInitFrames(bank); break;
    case ENEMY_TYPE_FAA: FaaInitFrames(bank); break;
    case ENEMY_TYPE_KDB: KdbInitFrames(bank); break;
    case ENEMY_TYPE_FAB: FabInitFrames(bank); break;
    case ENEMY_TYPE_KDC: KdcInitFrames(bank); break;
    case ENEMY_TYPE_KDD: KddInitFrames(bank); break;
    case ENEMY_TYPE_USA: UsaInitFrames(bank); break;
    case ENEMY_TYPE_USB: UsbInitFrames(bank); break;
    case ENEMY_TYPE_FAC: FacInitFrames(bank); break;
    case ENEMY_TYPE_KDE: KdeInitFrames(bank); break;
    case ENEMY_TYPE_KDF: KdfInitFrames(bank); break;
    case ENEMY_TYPE_KDG: KdgInitFrames(bank); break;
    case ENEMY_TYPE_KDH: KdhInitFrames(bank); break;
    case ENEMY_TYPE_FAD: FadInitFrames(bank); break;
    case ENEMY_TYPE_KDI: KdaInitFrames(bank); break; // Kda's tables
    case ENEMY_TYPE_FAF: FafInitFrames(bank); break;
    case ENEMY_TYPE_HUL: HulInitFrames(bank); break;
    case ENEMY_TYPE_AIDE18: AideInitFrames(bank); break;
    case ENEMY_TYPE_AIDE19: SugInitFrames(bank); break; // Sug's tables
    case ENEMY_TYPE_AIDE20:
    case ENEMY_TYPE_AIDE21: AideInitFrames(bank); break;
    case ENEMY_TYPE_WIX: WixInitFrames(bank); break;
    case ENEMY_TYPE_DRU: DruInitFrames(bank); break;
    case ENEMY_TYPE_PAV: PavInitFrames(bank); break;
    case ENEMY_TYPE_IBB: IbbInitFrames(bank); break;
    case ENEMY_TYPE_ZET: ZetInitFrames(bank); break;
    case ENEMY_TYPE_VAU: VauInitFrames(bank); break;
    case ENEMY_TYPE_SUG: SugInitFrames(bank); break;
    case ENEMY_TYPE_RV1: Rv1InitFrames(bank); break;
    case ENEMY_TYPE_RV2: Rv2InitFrames(bank); break;
    case ENEMY_TYPE_RV3: Rv3InitFrames(bank); break;
    case ENEMY_TYPE_LST: LstInitFrames(bank); break;
    default: break; // outside 1-32
    }
}

// Runs one frame of behaviour for a live slot. There is no null check and no bank guard, so e must
// point to a slot. index is passed through unchanged to the type's routine. Type 19 is the one
// type whose behaviour routine differs from the family used for its tables, handler, shots and
// frames, which are all Sug's.
void RunEnemyBehaviour(EnemySlot* e, int index) {
    switch (e->type) {
    case ENEMY_TYPE_KDA: KdaBehaviour(e, index); break;
    case ENEMY_TYPE_FAA: FaaBehaviour(e, index); break;
    case ENEMY_TYPE_KDB: KdbBehaviour(e, index); break;
    case ENEMY_TYPE_FAB: FabBehaviour(e, index); break;
    case ENEMY_TYPE_KDC: KdcBehaviour(e, index); break;
    case ENEMY_TYPE_KDD: KddBehaviour(e, index); break;
    case ENEMY_TYPE_USA: UsaBehaviour(e, index); break;
    case ENEMY_TYPE_USB: UsbBehaviour(e, index); break;
    case ENEMY_TYPE_FAC: FacBehaviour(e, index); break;
    case ENEMY_TYPE_KDE: KdeBehaviour(e, index); break;
    case ENEMY_TYPE_KDF: KdfBehaviour(e, index); break;
    case ENEMY_TYPE_KDG: KdgBehaviour(e, index); break;
    case ENEMY_TYPE_KDH: KdhBehaviour(e, index); break;
    case ENEMY_TYPE_FAD: FadBehaviour(e, index); break;
    case ENEMY_TYPE_KDI: KdaBehaviour(e, index); break; // Kda's behaviour
    case ENEMY_TYPE_FAF: FafBehaviour(e, index); break;
    case ENEMY_TYPE_HUL: HulBehaviour(e, index); break;
    case ENEMY_TYPE_AIDE18: Aide18Behaviour(e, index); break;
    case ENEMY_TYPE_AIDE19: Aide19Behaviour(e, index); break; // its own, not Sug's
    case ENEMY_TYPE_AIDE20: Aide20Behaviour(e, index); break;
    case ENEMY_TYPE_AIDE21: Aide21Behaviour(e, index); break;
    case ENEMY_TYPE_WIX: WixBehaviour(e, index); break;
    case ENEMY_TYPE_DRU: DruBehaviour(e, index); break;
    case ENEMY_TYPE_PAV: PavBehaviour(e, index); break;
    case ENEMY_TYPE_IBB: IbbBehaviour(e, index); break;
    case ENEMY_TYPE_ZET: ZetBehaviour(e, index); break;
    case ENEMY_TYPE_VAU: VauBehaviour(e, index); break;
    case ENEMY_TYPE_SUG: SugBehaviour(e, index); break;
    case ENEMY_TYPE_RV1: Rv1Behaviour(e, index); break;
    case ENEMY_TYPE_RV2: Rv2Behaviour(e, index); break;
    case ENEMY_TYPE_RV3: Rv3Behaviour(e, index); break;
    case ENEMY_TYPE_LST: LstBehaviour(e, index); break;
    default: break; // outside 1-32
    }
}

// Runs the type's action handler on the slot alone, with no index. Kdb, Aide20 and Aide21 have
// empty cases, so for them this step makes no call. Kdh and Kdi both land in KdaActionHandler, so
// a change there reaches three types.
void RunEnemyActionHandler(EnemySlot* e) {
    switch (e->type) {
    case ENEMY_TYPE_KDA: KdaActionHandler(e); break;
    case ENEMY_TYPE_FAA: FaaActionHandler(e); break;
    case ENEMY_TYPE_KDB: break; // does nothing
    case ENEMY_TYPE_FAB: FabActionHandler(e); break;
    case ENEMY_TYPE_KDC: KdcActionHandler(e); break;
    case ENEMY_TYPE_KDD: KddActionHandler(e); break;
    case ENEMY_TYPE_USA: UsaActionHandler(e); break;
    case ENEMY_TYPE_USB: UsbActionHandler(e); break;
    case ENEMY_TYPE_FAC: FacActionHandler(e); break;
    case ENEMY_TYPE_KDE: KdeActionHandler(e); break;
    case ENEMY_TYPE_KDF: KdfActionHandler(e); break;
    case ENEMY_TYPE_KDG: KdgActionHandler(e); break;
    case ENEMY_TYPE_KDH: KdaActionHandler(e); break; // Kda's leap and slide
    case ENEMY_TYPE_FAD: FadActionHandler(e); break;
    case ENEMY_TYPE_KDI: KdaActionHandler(e); break;
    case ENEMY_TYPE_FAF: FafActionHandler(e); break;
    case ENEMY_TYPE_HUL: HulActionHandler(e); break;
    case ENEMY_TYPE_AIDE18: Aide18ActionHandler(e); break;
    // Type 19 shares SugActionHandler with Sug itself, as it does for shot setup, movement, hits,
    // drawing and frames below.
    case ENEMY_TYPE_AIDE19: SugActionHandler(e); break;
    case ENEMY_TYPE_AIDE20: break; // none
    case ENEMY_TYPE_AIDE21: break; // none
    case ENEMY_TYPE_WIX: WixActionHandler(e); break;
    case ENEMY_TYPE_DRU: DruActionHandler(e); break;
    case ENEMY_TYPE_PAV: PavActionHandler(e); break;
    case ENEMY_TYPE_IBB: IbbActionHandler(e); break;
    case ENEMY_TYPE_ZET: ZetActionHandler(e); break;
    case ENEMY_TYPE_VAU: VauActionHandler(e); break;
    case ENEMY_TYPE_SUG: SugActionHandler(e); break;
    case ENEMY_TYPE_RV1: Rv1ActionHandler(e); break;
    case ENEMY_TYPE_RV2: Rv2ActionHandler(e); break;
    case ENEMY_TYPE_RV3: Rv3ActionHandler(e); break;
    case ENEMY_TYPE_LST: LstActionHandler(e); break;
    default: break; // outside 1-32
    }
}

// Sets up a new shot by switching on obj->ownerType, the type recorded on the attack object, not
// on a slot. param is handed unchanged to the owner's initialiser. Every case from Kda to Faf
// breaks without a call. Hul is the first type in this switch with a routine of its own.
void RunEnemyInitShot(AttackObject* obj, int param) {
    switch (obj->ownerType) {
    case ENEMY_TYPE_KDA:
    case ENEMY_TYPE_FAA:
    case ENEMY_TYPE_KDB:
    case ENEMY_TYPE_FAB:
    case ENEMY_TYPE_KDC:
    case ENEMY_TYPE_KDD:
    case ENEMY_TYPE_USA:
    case ENEMY_TYPE_USB: break; // inline
    // Fac's shots get no setup call here. They are still moved by the inline case in
    // RunEnemyMoveShot and drawn by FacDrawShots.
    case ENEMY_TYPE_FAC: break; // none
    case ENEMY_TYPE_KDE:
    case ENEMY_TYPE_KDF:
    case ENEMY_TYPE_KDG:
    case ENEMY_TYPE_KDH:
    case ENEMY_TYPE_FAD: break; // inline
    // Kdi takes Kda's routines for its actions, frames, behaviour and handler. Here it is marked
    // none where Kda is inline, but neither case makes a call.
    case ENEMY_TYPE_KDI: break; // none
    case ENEMY_TYPE_FAF: break; // inline
    case ENEMY_TYPE_HUL: HulInitShot(obj, param); break;
    case ENEMY_TYPE_AIDE18: Aide18InitShot(obj, param); break;
    case ENEMY_TYPE_AIDE19: SugInitShot(obj, param); break;
    case ENEMY_TYPE_AIDE20:
    case ENEMY_TYPE_AIDE21: break; // none
    case ENEMY_TYPE_WIX: WixInitShot(obj, param); break;
    case ENEMY_TYPE_DRU: DruInitShot(obj, param); break;
    case ENEMY_TYPE_PAV: PavInitShot(obj, param); break;
    case ENEMY_TYPE_IBB: IbbInitShot(obj, param); break;
    case ENEMY_TYPE_ZET: ZetInitShot(obj, param); break;
    case ENEMY_TYPE_VAU: VauInitShot(obj, param); break;
    case ENEMY_TYPE_SUG: SugInitShot(obj, param); break;
    case ENEMY_TYPE_RV1: Rv1InitShot(obj, param); break;
    case ENEMY_TYPE_RV2: Rv2InitShot(obj, param); break;
    case ENEMY_TYPE_RV3: Rv3InitShot(obj, param); break;
    case ENEMY_TYPE_LST: LstInitShot(obj, param); break;
    default: break; // outside 1-32
    }
}

// Moves a shot each frame, keyed by its owner type. Of the types before Hul, only Kdd, Kde, Kdg
// and Fad call a mover. The rest break, whether their case is marked none or inline.
void RunEnemyMoveShot(AttackObject* obj) {
    switch (obj->ownerType) {
    case ENEMY_TYPE_KDA: break; // none
    case ENEMY_TYPE_FAA: break; // inline
    case ENEMY_TYPE_KDB: break; // none
    case ENEMY_TYPE_FAB: break; // inline
    case ENEMY_TYPE_KDC: break; // none
    case ENEMY_TYPE_KDD: KddMoveShot(obj); break;
    case ENEMY_TYPE_USA: break; // none
    // Usb falls through to Fac's case, so both break here without a call.
    case ENEMY_TYPE_USB:
    case ENEMY_TYPE_FAC: break; // inline
    case ENEMY_TYPE_KDE: KdeMoveShot(obj); break;
    case ENEMY_TYPE_KDF: break; // none
    case ENEMY_TYPE_KDG: KdgMoveShot(obj); break;
    case ENEMY_TYPE_KDH: break; // none
    case ENEMY_TYPE_FAD: FadMoveShot(obj); break;
    case ENEMY_TYPE_KDI: break; // none
    case ENEMY_TYPE_FAF: break; // inline
    case ENEMY_TYPE_HUL: HulMoveShot(obj); break;
    case ENEMY_TYPE_AIDE18: Aide18MoveShot(obj); break;
    case ENEMY_TYPE_AIDE19: SugMoveShot(obj); break;
    case ENEMY_TYPE_AIDE20:
    case ENEMY_TYPE_AIDE21: break; // none
    case ENEMY_TYPE_WIX: WixMoveShot(obj); break;
    case ENEMY_TYPE_DRU: DruMoveShot(obj); break;
    case ENEMY_TYPE_PAV: PavMoveShot(obj); break;
    case ENEMY_TYPE_IBB: IbbMoveShot(obj); break;
    case ENEMY_TYPE_ZET: ZetMoveShot(obj); break;
    case ENEMY_TYPE_VAU: VauMoveShot(obj); break;
    case ENEMY_TYPE_SUG: SugMoveShot(obj); break;
    case ENEMY_TYPE_RV1: Rv1MoveShot(obj); break;
    case ENEMY_TYPE_RV2: Rv2MoveShot(obj); break;
    case ENEMY_TYPE_RV3: Rv3MoveShot(obj); break;
    case ENEMY_TYPE_LST: LstMoveShot(obj); break;
    default: break; // outside 1-32
    }
}

// Applies a shot's contact with the player, keyed by the shot's owner type. player is passed to
// the owner's routine unchanged. Every type up to Faf breaks without a call, and so do Aide18,
// Aide20 and Aide21. Each type from Hul on, except those three, calls a routine of its own.
void RunEnemyShotHitsPlayer(AttackObject* obj, PlayerState* player) {
    switch (obj->ownerType) {
    case ENEMY_TYPE_KDA:
    case ENEMY_TYPE_FAA:
    case ENEMY_TYPE_KDB:
    case ENEMY_TYPE_FAB:
    case ENEMY_TYPE_KDC:
    case ENEMY_TYPE_KDD:
    case ENEMY_TYPE_USA:
    case ENEMY_TYPE_USB:
    case ENEMY_TYPE_FAC:
    case ENEMY_TYPE_KDE:
    case ENEMY_TYPE_KDF:
    case ENEMY_TYPE_KDG:
    case ENEMY_TYPE_KDH:
    case ENEMY_TYPE_FAD:
    case ENEMY_TYPE_KDI:
    case ENEMY_TYPE_FAF: break; // inline
    case ENEMY_TYPE_HUL: HulShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_AIDE18: break; // inline: the default hit effects
    case ENEMY_TYPE_AIDE19: SugShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_AIDE20:
    case ENEMY_TYPE_AIDE21: break; // none
    case ENEMY_TYPE_WIX: WixShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_DRU: DruShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_PAV: PavShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_IBB: IbbShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_ZET: ZetShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_VAU: VauShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_SUG: SugShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_RV1: Rv1ShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_RV2: Rv2ShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_RV3: Rv3ShotHitsPlayer(obj, player); break;
    case ENEMY_TYPE_LST: LstShotHitsPlayer(obj, player); break;
    default: break; // outside 1-32
    }
}

// Test hook for the frame lookup. It is nullptr unless set. While it is set, GetEnemyAnimFrame
// returns the hook's result for every slot, and no type's frame routine is called.
int (*g_enemyAnimFrameForTest)(EnemySlot* e) = nullptr;

// Returns the frame cell for a slot. The hook is checked before the type, so with a hook that
// returns 3, a Kda slot gets 3, KdaAnimFrame never runs, and a type outside the switch also gets 3
// instead of 0.
int GetEnemyAnimFrame(EnemySlot* e) {
    if (g_enemyAnimFrameForTest) return g_enemyAnimFrameForTest(e);
    switch (e->type) {
    case ENEMY_TYPE_KDA: return KdaAnimFrame(e);
    case ENEMY_TYPE_FAA: return FaaAnimFrame(e);
    case ENEMY_TYPE_KDB: return KdbAnimFrame(e);
    case ENEMY_TYPE_FAB: return FabAnimFrame(e);
    case ENEMY_TYPE_KDC: return KdcAnimFrame(e);
    case ENEMY_TYPE_KDD: return KddAnimFrame(e);
    case ENEMY_TYPE_USA: return UsaAnimFrame(e);
    case ENEMY_TYPE_USB: return UsbAnimFrame(e);
    case ENEMY_TYPE_FAC: return FacAnimFrame(e);
    case ENEMY_TYPE_KDE: return KdeAnimFrame(e);
    case ENEMY_TYPE_KDF: return KdfAnimFrame(e);
    case ENEMY_TYPE_KDG: return KdgAnimFrame(e);
    case ENEMY_TYPE_KDH: return KdhAnimFrame(e);
    case ENEMY_TYPE_FAD: return FadAnimFrame(e);
    case ENEMY_TYPE_KDI: return KdaAnimFrame(e);
    case ENEMY_TYPE_FAF: return FafAnimFrame(e);
    case ENEMY_TYPE_HUL: return HulAnimFrame(e);
    // Aide18 has its own behaviour, action, shot and drawing routines, yet its frame is a fixed 0
    // here.
    case ENEMY_TYPE_AIDE18: return 0;
    case ENEMY_TYPE_AIDE19: return SugAnimFrame(e);
    // Aide20 and Aide21 also return cell 0. Types 18, 20 and 21 are the only listed types whose
    // frame does not come from a routine.
    case ENEMY_TYPE_AIDE20:
    case ENEMY_TYPE_AIDE21: return 0;
    case ENEMY_TYPE_WIX: return WixAnimFrame(e);
    case ENEMY_TYPE_DRU: return DruAnimFrame(e);
    case ENEMY_TYPE_PAV: return PavAnimFrame(e);
    case ENEMY_TYPE_IBB: return IbbAnimFrame(e);
    case ENEMY_TYPE_ZET: return ZetAnimFrame(e);
    case ENEMY_TYPE_VAU: return VauAnimFrame(e);
    case ENEMY_TYPE_SUG: return SugAnimFrame(e);
    case ENEMY_TYPE_RV1: return Rv1AnimFrame(e);
    case ENEMY_TYPE_RV2: return Rv2AnimFrame(e);
    case ENEMY_TYPE_RV3: return Rv3AnimFrame(e);
    case ENEMY_TYPE_LST: return LstAnimFrame(e);
    default: return 0; // outside 1-32
    }
}

// Draws a shot by its owner type. Types with an empty case, such as Kda, Kdb, Kdc, Usa, Kdf, Kdh,
// Kdi, Aide20 and Aide21, draw nothing through this switch. Fac's drawing routine is reached from
// two cases, so any change to FacDrawShots also changes the look of Fab's shots.
void RunEnemyDrawShots(AttackObject* obj) {
    switch (obj->ownerType) {
    case ENEMY_TYPE_KDA: break; // none
    case ENEMY_TYPE_FAA: FaaDrawShots(obj); break;
    case ENEMY_TYPE_KDB: break;                    // none
    case ENEMY_TYPE_FAB: FacDrawShots(obj); break; // Fac's drawing
    case ENEMY_TYPE_KDC: break;                    // none
    // Kdd is one of the few early types that both moves and draws its shots through its own
    // routines. Kde, Kdg and Fad are the others.
    case ENEMY_TYPE_KDD: KddDrawShots(obj); break;
    case ENEMY_TYPE_USA: break; // none
    case ENEMY_TYPE_USB: UsbDrawShots(obj); break;
    case ENEMY_TYPE_FAC: FacDrawShots(obj); break;
    case ENEMY_TYPE_KDE: KdeDrawShots(obj); break;
    case ENEMY_TYPE_KDF: break; // none
    case ENEMY_TYPE_KDG: KdgDrawShots(obj); break;
    case ENEMY_TYPE_KDH: break; // none
    case ENEMY_TYPE_FAD: FadDrawShots(obj); break;
    case ENEMY_TYPE_KDI: break; // none
    // Faf's shots are set up and moved inline, but drawing goes through FafDrawShots.
    case ENEMY_TYPE_FAF: FafDrawShots(obj); break;
    case ENEMY_TYPE_HUL: HulDrawShots(obj); break;
    case ENEMY_TYPE_AIDE18: Aide18DrawShots(obj); break;
    case ENEMY_TYPE_AIDE19: SugDrawShots(obj); break;
    case ENEMY_TYPE_AIDE20:
    case ENEMY_TYPE_AIDE21: break; // none
    case ENEMY_TYPE_WIX: WixDrawShots(obj); break;
    case ENEMY_TYPE_DRU: DruDrawShots(obj); break;
    case ENEMY_TYPE_PAV: PavDrawShots(obj); break;
    case ENEMY_TYPE_IBB: IbbDrawShots(obj); break;
    case ENEMY_TYPE_ZET: ZetDrawShots(obj); break;
    case ENEMY_TYPE_VAU: VauDrawShots(obj); break;
    case ENEMY_TYPE_SUG: SugDrawShots(obj); break;
    case ENEMY_TYPE_RV1: Rv1DrawShots(obj); break;
    case ENEMY_TYPE_RV2: Rv2DrawShots(obj); break;
    case ENEMY_TYPE_RV3: Rv3DrawShots(obj); break;
    case ENEMY_TYPE_LST: LstDrawShots(obj); break;
    default: break; // outside 1-32
    }
}
