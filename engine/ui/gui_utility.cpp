// Turning and scaling the immediate-mode pass's following drawings.
#include "engine/ui/gui_utility.h"

#include "engine/ui/gui.h"
#include "engine/ui/matrix2d.h"

namespace engine {

void GUIUtility::RotateAroundPivot(float degrees, Vector2 pivot) {
    GUI::matrix = Matrix2D::RotationAbout(degrees, pivot) * GUI::matrix;
}

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    GUI::matrix =
        Matrix2D::Translation(pivot) * Matrix2D::Scale(scale) * Matrix2D::Translation(-pivot) * GUI::matrix;
}

}  // namespace engine
