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

  void attach(void* handle, Object* owner) {
    const std::lock_guard guard(mutex);
    permanent[handle] = owner;
  }

  void detach(void* handle) {
    const std::lock_guard guard(mutex);
    permanent.erase(handle);
  }

  // The object attached to `handle`, else its temporary one, made by `make` (null: none) the first
  // time. Temporary objects whose handle is gone are freed first; `release` lets their handle go so
  // that no destructor deletes anything.
  template <typename Release, typename Make>
  Object* from_handle(void* handle, Release release, Make make) {
    const std::lock_guard guard(mutex);
    if (const auto found = permanent.find(handle); found != permanent.end()) return found->second;
    for (auto it = temporary.begin(); it != temporary.end();) {
      if (::GetObjectType(it->first) != 0) {
        ++it;
        continue;
      }
      release(*it->second);
      it = temporary.erase(it);
    }
    std::unique_ptr<Object>& made = temporary[handle];
    if (!made) made = make();
    return made.get();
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

void attach_dc(HDC dc, CDC* owner) { dcs().attach(dc, owner); }
void detach_dc(HDC dc) { dcs().detach(dc); }

CDC* dc_from_handle(HDC dc) {
  if (dc == nullptr) return nullptr;
  return dcs().from_handle(dc, release_dc, [dc] {
    auto made = std::make_unique<CDC>();
    made->m_hDC = made->m_hAttribDC = dc;
    return made;
  });
}

void attach_object(HGDIOBJ object, CGdiObject* owner) { objects().attach(object, owner); }
void detach_object(HGDIOBJ object) { objects().detach(object); }

CGdiObject* object_from_handle(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  const DWORD type = ::GetObjectType(object);
  if (type != OBJ_BRUSH && type != OBJ_PAL) return nullptr;
  return objects().from_handle(object, release_object, [object, type]() -> std::unique_ptr<CGdiObject> {
    std::unique_ptr<CGdiObject> made;
    if (type == OBJ_BRUSH) {
      made = std::make_unique<CBrush>();
    } else {
      made = std::make_unique<CPalette>();
    }
    made->m_hObject = object;
    return made;
  });
}

}  // namespace mfc_gdi
