// The handle maps of device contexts and drawing objects. Temporary objects live until a later
// lookup finds their handle deleted; so the maps hold no more than the live handles looked up.
#include "gdi_handle_maps.h"

#include <map>
#include <memory>
#include <mutex>

namespace mfc_gdi {

namespace {

template <typename Object>
struct Handle_Map {
  std::mutex mutex;
  std::map<void*, Object*> permanent;
  std::map<void*, std::unique_ptr<Object>> temporary;

  // Frees the temporary objects whose handle is gone, letting the handle go first so that no
  // destructor deletes anything.
  template <typename Release>
  void prune(Release release) {
    for (auto it = temporary.begin(); it != temporary.end();) {
      if (::GetObjectType(it->first) != 0) {
        ++it;
        continue;
      }
      release(*it->second);
      it = temporary.erase(it);
    }
  }
};

// Never destroyed: objects may still be detached while the process ends.
Handle_Map<CDC>& dcs() {
  static Handle_Map<CDC>& map = *new Handle_Map<CDC>;
  return map;
}
Handle_Map<CGdiObject>& objects() {
  static Handle_Map<CGdiObject>& map = *new Handle_Map<CGdiObject>;
  return map;
}

void release_dc(CDC& dc) { dc.m_hDC = dc.m_hAttribDC = nullptr; }
void release_object(CGdiObject& object) { object.m_hObject = nullptr; }

}  // namespace

void attach_dc(HDC dc, CDC* owner) {
  Handle_Map<CDC>& map = dcs();
  const std::lock_guard guard(map.mutex);
  map.permanent[dc] = owner;
}

void detach_dc(HDC dc) {
  Handle_Map<CDC>& map = dcs();
  const std::lock_guard guard(map.mutex);
  map.permanent.erase(dc);
}

CDC* dc_from_handle(HDC dc) {
  if (dc == nullptr) return nullptr;
  Handle_Map<CDC>& map = dcs();
  const std::lock_guard guard(map.mutex);
  if (const auto found = map.permanent.find(dc); found != map.permanent.end()) return found->second;
  map.prune(release_dc);
  std::unique_ptr<CDC>& made = map.temporary[dc];
  if (!made) {
    made = std::make_unique<CDC>();
    made->m_hDC = made->m_hAttribDC = dc;
  }
  return made.get();
}

void attach_object(HGDIOBJ object, CGdiObject* owner) {
  Handle_Map<CGdiObject>& map = objects();
  const std::lock_guard guard(map.mutex);
  map.permanent[object] = owner;
}

void detach_object(HGDIOBJ object) {
  Handle_Map<CGdiObject>& map = objects();
  const std::lock_guard guard(map.mutex);
  map.permanent.erase(object);
}

CGdiObject* object_from_handle(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  Handle_Map<CGdiObject>& map = objects();
  const std::lock_guard guard(map.mutex);
  if (const auto found = map.permanent.find(object); found != map.permanent.end()) return found->second;
  map.prune(release_object);
  const DWORD type = ::GetObjectType(object);
  if (type != OBJ_BRUSH && type != OBJ_PAL) return nullptr;
  std::unique_ptr<CGdiObject>& made = map.temporary[object];
  if (!made) {
    if (type == OBJ_BRUSH) {
      made = std::make_unique<CBrush>();
    } else {
      made = std::make_unique<CPalette>();
    }
    made->m_hObject = object;
  }
  return made.get();
}

}  // namespace mfc_gdi
