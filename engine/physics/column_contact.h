#pragma once

// Box contacts for blocks that only slide on y. Engine-internal, like physics_world.h.

#include <btBulletCollisionCommon.h>

namespace ember {

// A body that moves only along y and never turns sweeps a fixed footprint in x and z.
bool SlidesOnY(const btCollisionObject* object);
// True for a transform that does not turn (its basis is exactly the identity).
bool Unturned(const btTransform& transform);

// Makes the box-box algorithm of every pair: Bullet's own box-box test, except where two
// unturned boxes that can only meet face to face along y (each sliding on y or static)
// overlap least in y. There one contact point, at the centre of the footprints' overlap
// with the vertical overlap as its depth, stands for Bullet's four corner points (and
// their four friction rows): bodies that cannot turn feel the same push wherever on the
// face it acts, at a quarter of the solver's work.
class ColumnBoxCreateFunc : public btCollisionAlgorithmCreateFunc {
 public:
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;
};

}  // namespace ember
