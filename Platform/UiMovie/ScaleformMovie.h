#pragma once
// The UI kit's movie: the tree of script values that one movie file holds,
// with its root display object, the view settings and the operations that
// make new arrays and objects. No movie file is parsed: a movie starts with
// an empty root clip, and tests add the clips and values the real movie
// would have (UiMovie/UiMovieJournal.h).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiMovie/ScaleformValue.h"
#include "UiMovie/UiMovieJournal.h"

namespace Scaleform::GFx {

class Movie : public std::enable_shared_from_this<Movie> {
public:
    // Hit-test kinds.
    enum HitTestType { HitTest_Bounds = 0, HitTest_Shapes = 1, HitTest_ButtonEvents = 2, HitTest_ShapesNoInvisible = 3 };
    // View alignment "top-left".
    static constexpr int Align_TopLeft = 5;

    // `name` is the journal name of the movie (its file name without folder
    // and extension); `fileName` the file it was loaded from.
    static std::shared_ptr<Movie> Make(const std::string& name, const std::string& fileName);
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    const std::string& GetName() const { return m_name; }
    const std::string& GetFileName() const { return m_fileName; }
    // The number of this loaded instance in the journal (every load of a file
    // makes a new one).
    int GetInstanceNumber() const { return m_iInstance; }
    bool IsAlive() const { return m_bAlive; }

    // The root clip ("_root").
    const Value& GetRoot() const { return m_root; }
    // "_root" or a member path below the root ("IconManager/s_aSlotList",
    // elements as "s_aSlotList[2][5]"); false when a step is missing.
    bool GetVariable(Value* out, const char* path) const;

    void CreateArray(Value* out);
    // A plain object, or an object of a named class made with constructor
    // arguments.
    void CreateObject(Value* out, const char* className = nullptr, const Value* args = nullptr, unsigned count = 0);

    // Hit test at a screen position; the answer is what the test set for this
    // movie (UiMovie::SetHitTestResult), false by default.
    bool HitTest(float x, float y, int testType, unsigned controller = 0);
    void ForceCollectGarbage(unsigned flags);
    void SetViewScaleMode(int mode);
    int GetViewScaleMode() const { return m_iScaleMode; }
    void SetViewAlignment(int alignment);
    int GetViewAlignment() const { return m_iAlignment; }

    // The resources the movie's library exports by name. No library is
    // read: every name answers an image unless a test declared it otherwise.
    enum class ExportKind { Image, Other, Missing };
    ExportKind FindExport(const std::string& name) const {
        const auto found = m_exports.find(name);
        return found == m_exports.end() ? ExportKind::Image : found->second;
    }
    void SetExport(const std::string& name, ExportKind kind) { m_exports[name] = kind; }

    // Internal: unloading clears every object of the movie (values that
    // clients still hold stay valid but answer false from then on).
    void Teardown();
    // Internal: makes a managed object owned by this movie.
    std::shared_ptr<ValueNode> NewNode(Value::ValueType kind, std::string label, bool inTree);

private:
    Movie(std::string name, std::string fileName);
    UiMovie::JournalEntry _Entry(UiMovie::EntryKind kind, std::string function, std::string text,
                                 std::vector<Value> args = {}) const;

    std::string m_name;
    std::string m_fileName;
    int m_iInstance;
    bool m_bAlive = true;
    Value m_root;
    int m_iScaleMode = 0;
    int m_iAlignment = 0;
    std::vector<std::weak_ptr<ValueNode>> m_nodes;
    std::map<std::string, ExportKind> m_exports;
};

}  // namespace Scaleform::GFx
