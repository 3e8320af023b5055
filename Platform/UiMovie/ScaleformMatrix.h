#pragma once
// The UI kit's 2-D affine matrix: two rows of (a, b, unused, tx) over
// (x, y, 0, 1). A point p maps to (M[0][0] x + M[0][1] y + M[0][3],
// M[1][0] x + M[1][1] y + M[1][3]). "Append" puts a step after what the
// matrix already does.
#include <cmath>

namespace Scaleform::Render {

template <typename T>
class Matrix2x4 {
public:
    T M[2][4];

    Matrix2x4() { SetIdentity(); }
    Matrix2x4(T a, T b, T c, T d, T tx, T ty) {
        M[0][0] = a, M[0][1] = b, M[0][2] = 0, M[0][3] = tx;
        M[1][0] = c, M[1][1] = d, M[1][2] = 0, M[1][3] = ty;
    }

    void SetIdentity() { *this = Matrix2x4(1, 0, 0, 1, 0, 0); }
    bool IsIdentity() const {
        return M[0][0] == 1 && M[0][1] == 0 && M[0][3] == 0 && M[1][0] == 0 && M[1][1] == 1 && M[1][3] == 0;
    }

    // The matrix followed by `next` (next applied to this one's result).
    void Append(const Matrix2x4& next) {
        const Matrix2x4 m = *this;
        for (int r = 0; r < 2; ++r) {
            M[r][0] = next.M[r][0] * m.M[0][0] + next.M[r][1] * m.M[1][0];
            M[r][1] = next.M[r][0] * m.M[0][1] + next.M[r][1] * m.M[1][1];
            M[r][3] = next.M[r][0] * m.M[0][3] + next.M[r][1] * m.M[1][3] + next.M[r][3];
        }
    }
    void AppendTranslation(T tx, T ty) { M[0][3] += tx, M[1][3] += ty; }
    void AppendScaling(T sx, T sy) { Append(Matrix2x4(sx, 0, 0, sy, 0, 0)); }
    // Rows (cos, -sin), (sin, cos).
    void AppendRotation(T radians) {
        const T c = static_cast<T>(std::cos(radians)), s = static_cast<T>(std::sin(radians));
        Append(Matrix2x4(c, -s, s, c, 0, 0));
    }

    void Transform(T x, T y, T& outX, T& outY) const {
        outX = M[0][0] * x + M[0][1] * y + M[0][3];
        outY = M[1][0] * x + M[1][1] * y + M[1][3];
    }

    T Sx() const { return M[0][0]; }
    T Shx() const { return M[0][1]; }
    T Shy() const { return M[1][0]; }
    T Sy() const { return M[1][1]; }
    T Tx() const { return M[0][3]; }
    T Ty() const { return M[1][3]; }
};

using Matrix2F = Matrix2x4<float>;

}  // namespace Scaleform::Render
