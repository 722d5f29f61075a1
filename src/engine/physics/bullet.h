#pragma once

// Bullet, for .cpp files only. We link its double-precision libraries, and its classes change size with this.
#define BT_USE_DOUBLE_PRECISION

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
