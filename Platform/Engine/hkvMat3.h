/*
 * Builds, combines and inverts a 3x3 float matrix held by value. Vectors are treated as columns:
 * the matrix columns are where the x, y and z axes end up, and in a product the right-hand factor
 * acts first. The builders that can fail do their checks on local copies and return false before
 * any element is written, so the old matrix survives a failure. Arguments and products are thought
 * of by row while storage runs by column, and set, getRow and getColumn bridge the two.
 */
#pragma once
// The engine's 3x3 float matrix (rotations and scalings). Elements are kept
// column by column; getElement/setElement take (row, column). Angles are in
// degrees.
#include "Engine/hkvMath.h"

class hkvMat3 {
public:
    // m_Column[c][r] is row r of column c.
    float m_Column[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    constexpr hkvMat3() = default;
    // Row-major arguments, as the matrix reads on paper.
    hkvMat3(float r0c0, float r0c1, float r0c2, float r1c0, float r1c1, float r1c2, float r2c0, float r2c1,
            float r2c2) {
        set(r0c0, r0c1, r0c2, r1c0, r1c1, r1c2, r2c0, r2c1, r2c2);
    }
    static hkvMat3 IdentityMatrix() { return {}; }

    // The arguments run along the rows while storage runs down the columns, so the second
    // argument, r0c1, lands in m_Column[1][0]. Copying nine floats straight into the array would
    // produce the transpose.
    void set(float r0c0, float r0c1, float r0c2, float r1c0, float r1c1, float r1c2, float r2c0, float r2c1,
             float r2c2) {
        m_Column[0][0] = r0c0; m_Column[1][0] = r0c1; m_Column[2][0] = r0c2;
        m_Column[0][1] = r1c0; m_Column[1][1] = r1c1; m_Column[2][1] = r1c2;
        m_Column[0][2] = r2c0; m_Column[1][2] = r2c1; m_Column[2][2] = r2c2;
    }
    void setIdentity() { *this = hkvMat3(); }
    void setZero() {
        for (auto& c : m_Column) c[0] = c[1] = c[2] = 0.0f;
    }
    bool isZero(float epsilon = 0.0f) const {
        for (const auto& c : m_Column)
            for (float e : c)
                if (std::fabs(e) > epsilon) return false;
        return true;
    }
    bool isIdentity(float epsilon = 0.0f) const { return isEqual(hkvMat3(), epsilon); }
    bool isIdentical(const hkvMat3& o) const { return isEqual(o, 0.0f); }
    bool isEqual(const hkvMat3& o, float epsilon) const {
        // The comparison is negated so that a NaN element makes the matrices unequal. With epsilon
        // 0 the match must be exact, though 0 and -0 still count as equal.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                if (!(std::fabs(m_Column[c][r] - o.m_Column[c][r]) <= epsilon)) return false;
        return true;
    }

    // Indexes outside 0..2 read 0 and write nothing.
    float getElement(int row, int column) const { return inRange(row) && inRange(column) ? m_Column[column][row] : 0.0f; }
    void setElement(int row, int column, float value) {
        if (inRange(row) && inRange(column)) m_Column[column][row] = value;
    }
    // A row is gathered across the three column arrays. An index outside 0..2 gives the zero
    // vector here and is ignored by setRow.
    hkvVec3 getRow(int row) const {
        if (!inRange(row)) return {};
        return {m_Column[0][row], m_Column[1][row], m_Column[2][row]};
    }
    hkvVec3 getColumn(int column) const {
        if (!inRange(column)) return {};
        return {m_Column[column][0], m_Column[column][1], m_Column[column][2]};
    }
    void setRow(int row, const hkvVec3& v) {
        if (!inRange(row)) return;
        m_Column[0][row] = v.x; m_Column[1][row] = v.y; m_Column[2][row] = v.z;
    }
    void setColumn(int column, const hkvVec3& v) {
        if (!inRange(column)) return;
        m_Column[column][0] = v.x; m_Column[column][1] = v.y; m_Column[column][2] = v.z;
    }
    // The axes are the columns.
    hkvVec3 getAxis(int axis) const { return getColumn(axis); }
    void setAxis(int axis, const hkvVec3& v) { setColumn(axis, v); }

    // The length of each axis.
    hkvVec3 getScalingFactors() const {
        // Lengths carry no sign, so a mirrored axis is not visible here: a diagonal of (-2, 1, 1)
        // gives (2, 1, 1).
        return {getColumn(0).getLength(), getColumn(1).getLength(), getColumn(2).getLength()};
    }
    // Rescales each axis to the given length; false when an axis is zero.
    bool setScalingFactors(const hkvVec3& factors) {
        // All three axes are normalised as copies before the first is written back, so a failure
        // on the last one still leaves the whole matrix unchanged.
        hkvVec3 axes[3] = {getColumn(0), getColumn(1), getColumn(2)};
        for (auto& a : axes)
            if (!a.normalizeIfNotZero()) return false;
        // A negative factor flips its axis, and a factor of 0 collapses it, after which a further
        // call returns false.
        for (int i = 0; i < 3; ++i) setColumn(i, axes[i] * factors[i]);
        return true;
    }
    void setScalingMatrix(const hkvVec3& factors) {
        // The six elements off the diagonal must be cleared first, or parts of an earlier rotation
        // would mix into the scaling.
        setZero();
        m_Column[0][0] = factors.x; m_Column[1][1] = factors.y; m_Column[2][2] = factors.z;
    }

    // The transposed copy is complete before it is assigned; swapping roles within the same array
    // would read elements already overwritten.
    void transpose() { *this = getTransposed(); }
    hkvMat3 getTransposed() const {
        hkvMat3 t;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) t.m_Column[r][c] = m_Column[c][r];
        return t;
    }
    float getDeterminant() const {
        const float a = getElement(0, 0), b = getElement(0, 1), c = getElement(0, 2);
        const float d = getElement(1, 0), e = getElement(1, 1), f = getElement(1, 2);
        const float g = getElement(2, 0), h = getElement(2, 1), i = getElement(2, 2);
        // Expansion along the first row. A diagonal of (2, 3, 4) gives 2 * (3 * 4) = 24, and a
        // negative result means the matrix mirrors.
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    }
    // Inverts in place; false (unchanged) for a singular matrix.
    bool invert(float epsilon = 0.000001f) {
        const float det = getDeterminant();
        // The negated test also refuses a NaN determinant, and isfinite refuses an infinite one.
        // The limit is absolute, not relative to the elements: a uniform scale of 0.005 has
        // determinant 0.000000125 and is refused at the default epsilon.
        if (!(std::fabs(det) > epsilon) || !std::isfinite(det)) return false;
        const float a = getElement(0, 0), b = getElement(0, 1), c = getElement(0, 2);
        const float d = getElement(1, 0), e = getElement(1, 1), f = getElement(1, 2);
        const float g = getElement(2, 0), h = getElement(2, 1), i = getElement(2, 2);
        // The inverse is the transposed cofactor matrix divided by the determinant. The nine
        // elements were copied to locals above because set overwrites the ones the later terms
        // still need.
        const float s = 1.0f / det;
        set((e * i - f * h) * s, (c * h - b * i) * s, (b * f - c * e) * s,  //
            (f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s,  //
            (d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s);
        return true;
    }

    // Rotation by `degrees` around `axis` (normalised here); false for a zero axis.
    bool setRotationMatrix(const hkvVec3& axis, float degrees) {
        // The formula below holds only for a unit axis, so a copy is normalised and the caller's
        // vector stays as it was.
        hkvVec3 n = axis;
        if (!n.normalizeIfNotZero()) return false;
        const float r = hkvMath::Deg2Rad(degrees);
        // Axis-angle form: t weights the part along the axis, cs the part across it, and sn the
        // turn. For 90 degrees about z, cs is 0 and sn and t are 1 up to rounding, so the rows are
        // (0, -1, 0), (1, 0, 0), (0, 0, 1) and x turns towards y.
        const float cs = std::cos(r), sn = std::sin(r), t = 1.0f - cs;
        set(t * n.x * n.x + cs, t * n.x * n.y - sn * n.z, t * n.x * n.z + sn * n.y,  //
            t * n.x * n.y + sn * n.z, t * n.y * n.y + cs, t * n.y * n.z - sn * n.x,  //
            t * n.x * n.z - sn * n.y, t * n.y * n.z + sn * n.x, t * n.z * n.z + cs);
        return true;
    }
    // The fixed unit axis cannot be refused, so the result of setRotationMatrix is dropped here
    // and in the two methods below.
    void setRotationMatrixX(float degrees) { setRotationMatrix({1, 0, 0}, degrees); }
    void setRotationMatrixY(float degrees) { setRotationMatrix({0, 1, 0}, degrees); }
    void setRotationMatrixZ(float degrees) { setRotationMatrix({0, 0, 1}, degrees); }
    // Axes: x along `direction`, z as close to `up` as possible; false when
    // the direction is zero or parallel to up.
    bool setLookInDirectionMatrix(const hkvVec3& direction, const hkvVec3& up = {0, 0, 1}) {
        hkvVec3 fwd = direction;
        if (!fwd.normalizeIfNotZero()) return false;
        // The cross product vanishes when up is zero or parallel to fwd, which the next line
        // reports. The order of the operands sets the handedness: direction (1, 0, 0) with up (0,
        // 0, 1) gives (0, 1, 0), and the finished matrix is the identity.
        hkvVec3 right = up.cross(fwd);
        if (!right.normalizeIfNotZero()) return false;
        // Both operands are perpendicular unit vectors, so this one has unit length without being
        // normalised. It replaces up, which may lean towards the direction.
        const hkvVec3 realUp = fwd.cross(right);
        setColumn(0, fwd);
        setColumn(1, right);
        setColumn(2, realUp);
        return true;
    }

    // Scaling in the matrix applies to the result as well; the vector is not normalised.
    hkvVec3 transformDirection(const hkvVec3& v) const {
        return {getRow(0).dot(v), getRow(1).dot(v), getRow(2).dot(v)};
    }
    hkvMat3 operator*(const hkvMat3& o) const {
        // The product is built in a separate matrix, so multiply and multiplyReverse can assign it
        // over one of their own operands.
        hkvMat3 p;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.setElement(r, c, getRow(r).dot(o.getColumn(c)));
        return p;
    }
    // this = this * other
    void multiply(const hkvMat3& other) { *this = *this * other; }
    // this = other * this
    void multiplyReverse(const hkvMat3& other) { *this = other * *this; }

    hkvVec3 operator*(const hkvVec3& v) const { return transformDirection(v); }
    hkvMat3 operator+(const hkvMat3& o) const { return combine(o, 1.0f); }
    hkvMat3 operator-(const hkvMat3& o) const { return combine(o, -1.0f); }
    hkvMat3 operator*(float f) const {
        hkvMat3 p(*this);
        for (auto& c : p.m_Column) c[0] *= f, c[1] *= f, c[2] *= f;
        return p;
    }
    // Multiplies by the reciprocal, so an element can differ in its last bits from a direct
    // division.
    hkvMat3 operator/(float f) const { return *this * (1.0f / f); }
    bool operator==(const hkvMat3& o) const { return isIdentical(o); }
    bool operator!=(const hkvMat3& o) const { return !isIdentical(o); }

    // Element by flat index 0..8 in storage order (column by column); others read 0.
    float getFlat(int index) const { return index >= 0 && index < 9 ? m_Column[index / 3][index % 3] : 0.0f; }
    void setFlat(int index, float value) {
        // Index 5 is column 1, row 2. Callers holding row-by-row data would get the transpose.
        if (index >= 0 && index < 9) m_Column[index / 3][index % 3] = value;
    }

private:
    static bool inRange(int i) { return i >= 0 && i < 3; }
    // The sign selects the sum (1) or the difference (-1), which keeps both operators on one loop.
    hkvMat3 combine(const hkvMat3& o, float sign) const {
        hkvMat3 p(*this);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) p.m_Column[c][r] += sign * o.m_Column[c][r];
        return p;
    }
};
