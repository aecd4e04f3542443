// The game's helper library: flat functions that take a scene object (or a
// list of them) first and read or set one of its display properties, or start
// a tween on it after putting it into its starting state.
//
// Nothing here keeps state. A helper that needs a component the object lacks
// (an image, a UI rectangle, a panel group, a state machine, a particle
// effect) logs a content error naming the object and does nothing; getters
// then give zero, empty or false. EnableDrag and VisibleObj add a panel group
// where there is none. A list that is too short for what a helper would write
// into it is a content error too: the helper writes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/ids.h"
#include "platform/math.h"

namespace yt::ExtensionMethods {

using Objects = std::vector<ObjectRef>;

// ---- panel groups -------------------------------------------------------------
void EnableDrag(ObjectRef obj, bool mode);  // interactable and blocks-input := mode
void EnableDrag(const Objects& obj, bool mode);
void VisibleObj(ObjectRef obj, bool mode);       // alpha 1 or 0, and every flag := mode
void VisibleObj(const Objects& obj, bool mode);  // the ignores-parent-groups flag left alone
float getAlpha(ObjectRef obj);
float getAlpha(const Objects& obj);  // the sum of the alphas
void setAlpha(ObjectRef obj, float alpha);
void setAlpha(const Objects& obj, float alpha);

// ---- images ---------------------------------------------------------------------
void SetRenderAlpha(ObjectRef obj, float value);  // the draw alpha, beside the colour's
// Sprite, then a rectangle of the sprite's world size times ratio, then the active flag.
ObjectRef SetSprite(ObjectRef obj, Sprite spr, float ratio, bool visible);
const Objects& SetSprite(const Objects& obj, Sprite spr, float ratio, bool visible);
ObjectRef ChangSprite(ObjectRef obj, Sprite spr);  // ratio 100, active flag left alone
Sprite GetSprite(ObjectRef obj);
void SetColor(ObjectRef obj, Color targetColor);
Color GetColor(ObjectRef obj);
void FillValue(ObjectRef obj, float fillValue);
void SetFill(ObjectRef obj, float fillValue);
float GetFill(ObjectRef obj);

// ---- UI rectangles -----------------------------------------------------------------
inline constexpr Vec2 kAdParkedAt{-370, -180};  // where a hidden ad waits
void HAdHideAndSetDefaultPos(ObjectRef obj);    // anchored at kAdParkedAt, then hidden
void HAdHideAndSetPos(ObjectRef obj, Vec2 pos);
void SetPivot(ObjectRef obj, ObjectRef targetObj);

// ---- scale, rotation, position ----------------------------------------------------------
void SetScale(ObjectRef obj, float scaleValue);
void SetScale(ObjectRef obj, float scaleValueX, float scaleValueY, float scaleValueZ);
void SetScale(ObjectRef obj, ObjectRef targetObj);
Vec3 GetScale(ObjectRef obj);
Vec3 GetScale(const Objects& obj);                                                   // the sum of the scales
void SetRotation(ObjectRef obj, float rotValueX, float rotValueY, float rotValueZ);  // degrees
void SetRotation(ObjectRef obj, ObjectRef targetObj);
void SetPosition(ObjectRef obj, Vec3 Pos);
void SetPosition(ObjectRef obj, ObjectRef targetObj);
void SetPosition(ObjectRef obj, float posX, float posY, float posZ);
void SetLocalPosition(ObjectRef obj, Vec3 Pos);
void SetLocalPosition(ObjectRef obj, float posX, float posY, float posZ);
void SetLocalPosition(ObjectRef obj, ObjectRef targetObj);  // the target's local position
Vec3 GetLocalPosition(ObjectRef obj);
Vec3 GetPosition(ObjectRef obj);
void ObjectOffset(ObjectRef obj, float x, float y);  // z kept
// obj to the target's place with the given active flag; the target becomes interactable.
void SetPositionAndVisible(ObjectRef obj, ObjectRef targetObj, bool visible);
void getMousePosition(ObjectRef obj);  // to the pointer, 100 units in front of "Main Camera"

// ---- children and the active flag --------------------------------------------------------
void getObjectsFromGroup(Objects& obj, ObjectRef objGroup);  // entry i := child i
void getObjectsFromGroup(ObjectRef obj, Objects& objArr);
int Length(ObjectRef obj);  // the number of children
void Active(ObjectRef obj, bool mode);
void Active(const Objects& obj, bool mode);  // empty entries are skipped

// ---- animation ------------------------------------------------------------------------------
// Active flag := Visible, state machine on, StateName played from its beginning.
void Play(ObjectRef obj, const std::string& StateName, bool Visible);
void EnableAnimation(ObjectRef obj, bool mode);
void EnableAnimation(const Objects& obj, bool mode);

// ---- tests and numbers -----------------------------------------------------------------------
float getDistance(ObjectRef obj, ObjectRef targetObj);                      // in x and y; z ignored
bool CheckHit(ObjectRef obj, ObjectRef targetObj, float maxX, float maxY);  // strictly closer
bool NameCheck(ObjectRef obj);                                              // the name reads as a 32-bit whole number
// Value's place between the two limits (0 to 1 inside them); nothing is clamped,
// and equal limits give an infinite or not-a-number result. obj is not used.
float SetRange(ObjectRef obj, float Value, float orgStartLimit, float orgEndLimit);
float SetRange(ObjectRef obj, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
               float newEndLimit);
// The first maxN entries (all when maxN is 0) := a random order of 0 .. maxN-1.
std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN);
std::vector<int>& ShuffleArray(std::vector<int>& ary);
void BoolControl(std::vector<bool>& obj, bool mode);
// Entry i := character i of str is not '0'; later entries are untouched.
std::vector<bool>& CheckLevels(std::vector<bool>& obj, const std::string& str);

// ---- effects ---------------------------------------------------------------------------------
void PlayRewardParticle(ObjectRef obj);  // "Reward Particle" moved to obj and played

// ---- tweens ------------------------------------------------------------------------------------
// Times in seconds of game time. easeType is an easing curve's name (easing.h).
// onComplete and onUpdate name methods of a component on ScriptRef; paramInt is
// handed to the completion call.
void moveTo(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time);
void moveTo(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time, ObjectRef ScriptRef,
            const std::string& onComplete);
void moveTo(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time, ObjectRef ScriptRef,
            const std::string& onComplete, int paramInt);
void moveTo(ObjectRef obj, ObjectRef startPosObj, Vec3 Position, float time);
void moveTo(ObjectRef obj, ObjectRef startPosObj, float addX, float addY, float time);  // to z 0
void moveTo(ObjectRef obj, ObjectRef startPosObj, Vec3 Position, float time, ObjectRef ScriptRef,
            const std::string& onComplete);
void moveToLoop(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time);     // back and forth
void arrowhandAnim(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time);  // over and over
void moveToEffect(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, const std::string& easeType, float time);
void moveToEffect(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, const std::string& easeType, float time,
                  ObjectRef ScriptRef, const std::string& onComplete);
void moveToEffect(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, const std::string& easeType, float time,
                  ObjectRef ScriptRef, const std::string& onComplete, int paramInt);
// From endPosObj back to where obj is; startPosObj is not used.
void moveToEffectHome(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, const std::string& easeType,
                      float time, ObjectRef ScriptRef, const std::string& onComplete, int paramInt);
// From startPosObj back to where obj is.
void moveFromEffect(ObjectRef obj, ObjectRef startPosObj, const std::string& easeType, float time);
void moveFromEffect(ObjectRef obj, ObjectRef startPosObj, const std::string& easeType, float time, ObjectRef ScriptRef,
                    const std::string& onComplete);
void moveFromEffect(ObjectRef obj, ObjectRef startPosObj, const std::string& easeType, float time, ObjectRef ScriptRef,
                    const std::string& onComplete, int paramInt);
void resetObjPos(ObjectRef obj, Vec3 Position, bool HideAfterAnim);  // 0.3 s; never hides
// From startRotation's rotation to endRotation's.
void RotateTo(ObjectRef obj, ObjectRef startRotation, ObjectRef endRotation, float time);
void RotateTo(ObjectRef obj, ObjectRef startRotation, ObjectRef endRotation, float time, ObjectRef ScriptRef,
              const std::string& onComplete);
void RotateTo(ObjectRef obj, ObjectRef startRotation, ObjectRef endRotation, float time, ObjectRef ScriptRef,
              const std::string& onComplete, int paramInt);
// From startRotation's rotation to the same one turned to endRotation degrees about z.
void RotateToZ(ObjectRef obj, ObjectRef startRotation, float endRotation, float time);
void scaleTo(ObjectRef obj, float x, float y, float z, float time);
void scaleToLoop(ObjectRef obj, float x, float y, float z, float time);  // back and forth
void scaleTo(ObjectRef obj, float x, float y, float z, float time, ObjectRef ScriptRef, const std::string& onComplete);
void scaleTo(ObjectRef obj, float x, float y, float z, float time, ObjectRef ScriptRef, const std::string& onComplete,
             int paramInt);
void popUp(ObjectRef obj, float StartScale, float endScale, float time);  // springs to endScale
void popUp(ObjectRef obj, float StartScale, float endScale, float time, ObjectRef ScriptRef,
           const std::string& onComplete);
void popUp(ObjectRef obj, float StartScale, float endScale, float time, ObjectRef ScriptRef,
           const std::string& onComplete, int paramInt);
void DreamShow(ObjectRef obj);  // grows from nothing to its x scale, overshooting a little
void DreamHide(ObjectRef obj);  // shrinks to nothing and stays shown
void ValueUpdate(ObjectRef obj, float fromValue, float toValue, float time, ObjectRef ScriptRef,
                 const std::string& onUpdate, const std::string& onComplete);
void ValueUpdate(ObjectRef obj, float fromValue, float toValue, float time, ObjectRef ScriptRef,
                 const std::string& onUpdate);
// Shows obj and cross-fades its image's draw alpha in real time (no time scale).
void FadeTo(ObjectRef obj, float startVal, float endVal, float time);
void FadeTo(const Objects& obj, float startVal, float endVal, float time);
void HideHand(ObjectRef obj);  // stops every tween on obj, then hides it

}  // namespace yt::ExtensionMethods
