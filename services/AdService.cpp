#include "services/AdService.h"

#include <algorithm>

int AdService::listen(AdNotice notice, std::function<void()> listener) {
  const int id = nextId_++;
  listeners_.push_back({id, notice, std::move(listener)});
  return id;
}

void AdService::unlisten(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

int AdService::listenerCount(AdNotice notice) const {
  return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                        [notice](const Listener& l) { return l.notice == notice; }));
}

void AdService::notify(AdNotice notice) {
  // A listener may unlisten itself or others, or listen anew: walk a copy of the ids and call
  // only those still subscribed.
  std::vector<int> ids;
  for (const Listener& l : listeners_)
    if (l.notice == notice) ids.push_back(l.id);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    std::function<void()> call = it->call;  // the listener may erase its own entry
    call();
  }
}
