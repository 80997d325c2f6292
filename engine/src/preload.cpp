#include "preload.h"

#include <engine/director.h>
#include <engine/engine.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/texture.h>

#include "audio_internal.h"
#include "job_thread.h"
#include "preload_lists.h"
#include "texture_internal.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng::preload {

namespace {

struct Job {
    Kind kind = Kind::Picture;
    std::string name;   // picture name, or sound path; "" for pixels to free
    std::string path;
    bool spoken = false;
    std::shared_ptr<SDL_Surface> freeing{};   // pixels done with: freed here, off the game thread
    bool lists = false;   // the list file at `path`, read first of all
};

// The job that reads the lists, by a name no picture or sound has.
const std::string kListsJob = "\n lists";

// The lists as the worker read them, with the first screen's first pictures decoded.
struct ReadLists {
    bool ok = false;
    std::map<std::string, ScreenList> lists;
    std::string first;
    std::vector<std::pair<std::string, DecodedPicture>> pictures;
};

struct Done {
    Job job;
    DecodedPicture picture;
    Mix_Chunk* chunk = nullptr;
    std::shared_ptr<ReadLists> lists;
};

// Reading the lists is the worker's first job: the game thread meanwhile makes the window and GL, and
// the first screen's first pictures decode right after, in the same job.
std::shared_ptr<ReadLists> readLists(const std::string& path) {
    auto out = std::make_shared<ReadLists>();
    const auto text = Files::read(path);
    out->ok = text && parseLists(*text, out->lists, out->first);
    if (!out->ok) {
        out->lists.clear();
        out->first.clear();
        return out;
    }
    auto first = out->lists.find(out->first);
    if (first == out->lists.end()) return out;
    std::unordered_set<std::string> seen;
    for (const Item& i : first->second.items) {
        if (!i.enter || i.kind != Kind::Picture || !seen.insert(i.name).second) continue;
        const std::string file = Files::get().resolve(i.name);
        if (!file.empty()) out->pictures.emplace_back(i.name, TextureInternal::decode(file));
    }
    return out;
}

// The worker decodes what it is given, in order; what is still queued at stop is dropped.
Done decode(Job& job) {
    Done d;
    if (job.freeing) {
        job.freeing.reset();
        return d;
    }
    d.job = job;
    if (job.lists) d.lists = readLists(job.path);
    else if (job.kind == Kind::Picture) d.picture = TextureInternal::decode(job.path);
    else d.chunk = Mix_LoadWAV(job.path.c_str());
    return d;
}

void release(Done& d) {
    d.picture.free();
    if (d.chunk) Mix_FreeChunk(d.chunk);
    d.chunk = nullptr;
    if (d.lists)
        for (auto& [name, p] : d.lists->pictures) p.free();
    d.lists.reset();
}

struct Worker : JobThread<Job, Done, &Job::name> {
    Worker() : JobThread(decode, AtStop::Drop) {}
    ~Worker() {
        stop();   // first: the thread may still hand back a result
        for (Done& d : takeResults()) release(d);
    }
};

struct State {
    bool running = false;
    bool listsPending = false;             // the worker has not handed the lists over yet
    std::string listPath;
    std::map<std::string, ScreenList> lists;
    std::string first;                     // the screen the lists say runs first
    std::unordered_map<std::string, unsigned long> lastRan;   // screen -> its place in the run's order of entries
    unsigned long screensRun = 0;
    std::string screen;
    bool wasInTransition = false;
    std::unique_ptr<Worker> worker;
    std::unordered_map<std::string, DecodedPicture> pictures;   // decoded, not yet textures, by name
    std::unordered_map<std::string, std::pair<Mix_Chunk*, bool>> sounds;   // decoded effects by path (spoken?)
    std::unordered_set<std::string> inFlight;                   // picture names and sound paths given to the worker
    std::unordered_set<std::string> wantPictures, wantSounds;   // kept at screen changes
    std::unordered_set<std::string> screenPictures;             // the running screen's own
    std::deque<std::string> uploads;                            // to be made textures: the screen's own first
    double reserveWhileUnderMs = kReserveWhileUnderMs;
    double makeMsPerByte = kMakeMsPerByte;                      // what making an empty texture costs, learnt
    double largeMakeMs = kLargeMakeMs;                          // the dearest large one made, at least
    double aheadFrameGoalMs = kAheadFrameGoalMs;
    struct {
        std::string name;
        SDL_Texture* texture = nullptr;   // being filled, band by band; the picture stays in `pictures`
        int nextRow = 0;
    } partial;
    Stats stats;

    // The recording.
    std::string recordPath;
    std::string recordedFirst;
    std::map<std::string, ScreenList> recorded;
    std::vector<Item> frameNotes;
};
State g;

const ScreenList* listOf(const std::string& screen) {
    auto it = g.lists.find(screen);
    return it == g.lists.end() ? nullptr : &it->second;
}

void addUnique(std::vector<std::string>& v, const std::string& s) {
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

void record(const std::string& now, bool entered, const std::string& before) {
    if (entered && !before.empty() && !now.empty()) addUnique(g.recorded[before].next, now);
    if (now.empty()) {
        g.frameNotes.clear();
        return;
    }
    if (g.recordedFirst.empty()) g.recordedFirst = now;
    ScreenList& list = g.recorded[now];
    for (Item& note : g.frameNotes) {
        auto it = std::find_if(list.items.begin(), list.items.end(),
                               [&](const Item& i) { return i.kind == note.kind && i.name == note.name; });
        if (it == list.items.end()) {
            note.enter = entered;
            list.items.push_back(note);
        } else {
            it->enter = it->enter || entered;
        }
    }
    g.frameNotes.clear();
}

// The lists the worker read, and the first screen's pictures it decoded with them.
void adoptLists(ReadLists& read) {
    g.listsPending = false;
    g.inFlight.erase(kListsJob);
    if (!read.ok)
        logOnce("preload-list", "the screens' preload list " + g.listPath + " is damaged; pictures load when asked for");
    g.lists = std::move(read.lists);
    g.first = std::move(read.first);
    g.stats.listedScreens = g.lists.size();
    for (auto& [name, picture] : read.pictures) {
        ++g.stats.decodedAhead;
        if (!picture.surface || TextureInternal::isCached(name) || g.pictures.count(name)) {
            picture.free();
            continue;
        }
        g.wantPictures.insert(name);
        g.screenPictures.insert(name);
        g.stats.waitingBytes += picture.bytes();
        g.pictures.emplace(name, picture);
        g.uploads.push_front(name);
    }
    read.pictures.clear();
}

// Results from the worker: pictures wait for their textures, effects for their first play.
void collect() {
    if (!g.worker) return;
    for (Done& d : g.worker->takeResults()) {
        if (d.lists) {
            adoptLists(*d.lists);
            continue;
        }
        if (d.job.name.empty()) continue;   // pixels freed
        ++g.stats.decodedAhead;
        g.inFlight.erase(d.job.name);
        if (d.job.kind == Kind::Picture) {
            if (!d.picture.surface || TextureInternal::isCached(d.job.name) || !g.wantPictures.count(d.job.name) ||
                g.pictures.count(d.job.name)) {
                freeLater(d.picture);
                continue;
            }
            g.stats.waitingBytes += d.picture.bytes();
            g.pictures.emplace(d.job.name, d.picture);
            // The running screen's own pictures become textures first.
            if (g.screenPictures.count(d.job.name)) g.uploads.push_front(d.job.name);
            else g.uploads.push_back(d.job.name);
        } else if (d.chunk) {
            if (AudioInternal::isDecoded(d.job.name) || !g.wantSounds.count(d.job.name) || g.sounds.count(d.job.name)) {
                Mix_FreeChunk(d.chunk);
                continue;
            }
            g.sounds.emplace(d.job.name, std::make_pair(d.chunk, d.job.spoken));
        }
    }
}

// Drops a texture being filled band by band (its picture stays decoded).
void cancelPartial() {
    if (g.partial.texture) SDL_DestroyTexture(g.partial.texture);
    g.partial = {};
}

void letGo() {
    g.stats.texturesLetGo += TextureInternal::letGo(g.wantPictures);
    if (AudioInternal::deviceOpen()) g.stats.effectsLetGo += AudioInternal::letGo(g.wantSounds);
}

// What making a texture of `bytes` really took, so later guesses follow this renderer: at once when
// dearer, as the cost jumps when the renderer's memory is fresh; slowly when cheaper.
void learnMakeCost(double ms, size_t bytes) {
    if (bytes < kLargeBytes) return;
    g.largeMakeMs = std::max(g.largeMakeMs, ms);
    const double took = ms / double(bytes);
    g.makeMsPerByte = took > g.makeMsPerByte ? took : 0.8 * g.makeMsPerByte + 0.2 * took;
}

// The entry frame has room that the frames after it lack: it makes the empty textures the large
// pictures on their way will be filled into, band by band, while the screen runs; those it has no
// room for wait for a spare let go, or for the frame that needs them.
void reserveSpares(const std::vector<const Item*>& toMake, double frameBeganMs) {
    std::map<std::pair<int, int>, int> spare;   // spares of a size not yet promised to a picture
    for (const Item* i : toMake) {
        const std::pair<int, int> size{i->w, i->h};
        auto [it, fresh] = spare.try_emplace(size, 0);
        if (fresh) it->second = TextureInternal::spareCount(i->w, i->h);
        if (it->second > 0) {
            --it->second;
            continue;
        }
        const double began = engine::threadCpuMs();
        if (began - frameBeganMs + g.largeMakeMs > g.reserveWhileUnderMs) return;
        if (TextureInternal::reserveSpare(i->w, i->h)) learnMakeCost(engine::threadCpuMs() - began, i->bytes());
    }
}

// A new screen runs: keep and decode what it and the screens after it need, let go of the rest.
void enter(const std::string& screen, double frameBeganMs) {
    // Spares made for the screen before count again: what is let go below may take their place.
    TextureInternal::unreserveSpares();
    g.screen = screen;
    g.lastRan[screen] = ++g.screensRun;
    g.wantPictures.clear();
    g.wantSounds.clear();
    g.screenPictures.clear();
    g.uploads.clear();
    std::vector<Job> jobs;
    std::vector<const Item*> toMake;   // wanted pictures that are no texture yet, in the order wanted
    const bool decodeSounds = AudioInternal::deviceOpen();
    size_t aheadBytes = 0;
    auto want = [&](const Item& item, bool own) {
        if (item.kind == Kind::Picture) {
            if (g.wantPictures.count(item.name)) return;
            const bool cached = TextureInternal::isCached(item.name);
            const bool have = cached || g.pictures.count(item.name);
            // What the screens after this one want counts against the budget whether it is decoded, a
            // texture or still to come, unless something on screen holds it anyway.
            if (!own && !TextureInternal::isShown(item.name)) {
                if (aheadBytes + item.bytes() > kAheadBytes) return;   // a later screen's turn comes
                aheadBytes += item.bytes();
            }
            g.wantPictures.insert(item.name);
            if (own) g.screenPictures.insert(item.name);
            if (!cached && g.partial.name != item.name) toMake.push_back(&item);
            if (have || g.inFlight.count(item.name)) return;
            const std::string path = Files::get().resolve(item.name);
            if (path.empty()) return;
            jobs.push_back({.kind = Kind::Picture, .name = item.name, .path = path});
        } else {
            bool spoken = false;
            const std::string path = AudioInternal::find(item.name, &spoken);
            if (path.empty() || g.wantSounds.count(path)) return;
            g.wantSounds.insert(path);
            if (!decodeSounds || AudioInternal::isDecoded(path) || g.sounds.count(path) || g.inFlight.count(path)) return;
            jobs.push_back({.kind = Kind::Sound, .name = path, .path = path, .spoken = spoken});
        }
    };
    if (const ScreenList* own = listOf(screen)) {
        // What this screen uses later first: it is needed soonest.
        for (const Item& i : own->items) want(i, true);
        // Then the first frames of the screens after it: those that have not run yet first, in the order
        // they came when recorded, then the one that ran longest ago, and so on; the screen just left
        // comes last. A budget too small for all of them so serves each in its turn.
        std::vector<std::pair<unsigned long, const ScreenList*>> after;
        for (const std::string& n : own->next)
            if (const ScreenList* next = listOf(n)) {
                auto ran = g.lastRan.find(n);
                after.emplace_back(ran == g.lastRan.end() ? 0 : ran->second, next);
            }
        std::stable_sort(after.begin(), after.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [ran, next] : after)
            for (const Item& i : next->items)
                if (i.enter) want(i, false);
    }
    if (g.partial.texture && !g.wantPictures.count(g.partial.name)) cancelPartial();
    for (auto it = g.pictures.begin(); it != g.pictures.end();) {
        if (g.wantPictures.count(it->first)) {
            if (g.screenPictures.count(it->first)) g.uploads.push_front(it->first);
            else g.uploads.push_back(it->first);
            ++it;
            continue;
        }
        g.stats.waitingBytes -= it->second.bytes();
        freeLater(it->second);
        it = g.pictures.erase(it);
    }
    for (auto it = g.sounds.begin(); it != g.sounds.end();) {
        if (g.wantSounds.count(it->first)) {
            ++it;
        } else {
            Mix_FreeChunk(it->second.first);
            it = g.sounds.erase(it);
        }
    }
    if (g.worker) {
        for (const Job& off : g.worker->callOff([](const Job& j) {
                 if (j.lists || j.freeing) return true;
                 return j.kind == Kind::Picture ? g.wantPictures.count(j.name) != 0 : g.wantSounds.count(j.name) != 0;
             }))
            g.inFlight.erase(off.name);
        for (const Job& j : jobs) g.inFlight.insert(j.name);
        g.worker->add(std::move(jobs));
    }
    letGo();
    // The launch's first frame is kept for showing something soon.
    if (g.screensRun > 1) reserveSpares(toMake, frameBeganMs);
}


// Turns the running screen's decoded pictures into textures, a little each frame: a band of rows at a
// time, as one large picture alone takes a few milliseconds.
void uploadSome(double frameBeganMs) {
    while (engine::threadCpuMs() - frameBeganMs < kUploadWhileUnderMs) {
        if (!g.partial.texture) {
            if (g.uploads.empty()) return;
            const std::string name = g.uploads.front();
            g.uploads.pop_front();
            auto it = g.pictures.find(name);
            if (it == g.pictures.end() || TextureInternal::isCached(name)) continue;
            // Making a texture costs the renderer its memory at once (a full-screen picture, about 2 ms;
            // a large one, whatever its size, as much as the dearest seen when its memory is fresh):
            // one that would take the frame past its goal waits, decoded, for the frame that needs it.
            // A spare texture of the size costs nothing to make: only its bands.
            const SDL_Surface* surface = it->second.surface;
            const bool spare = TextureInternal::hasSpare(surface->w, surface->h);
            const size_t bytes = it->second.bytes();
            const double made = spare ? 0 : std::max(double(bytes) * g.makeMsPerByte, bytes >= kLargeBytes ? g.largeMakeMs : 0.0);
            if (engine::threadCpuMs() - frameBeganMs + made > g.aheadFrameGoalMs) continue;
            const double began = engine::threadCpuMs();
            g.partial.texture = TextureInternal::beginUpload(it->second);
            if (!spare) learnMakeCost(engine::threadCpuMs() - began, it->second.bytes());
            g.partial.name = name;
            g.partial.nextRow = 0;
            if (!g.partial.texture) {
                g.partial = {};
                continue;
            }
        }
        auto it = g.pictures.find(g.partial.name);
        if (it == g.pictures.end()) {
            cancelPartial();
            continue;
        }
        const int rows = int(std::max<size_t>(1, kUploadBandBytes / size_t(std::max(1, it->second.surface->pitch))));
        if (!TextureInternal::uploadRows(g.partial.texture, it->second, g.partial.nextRow, rows)) continue;
        DecodedPicture p = it->second;
        g.stats.waitingBytes -= p.bytes();
        g.pictures.erase(it);
        TextureInternal::adoptUploaded(g.partial.name, g.partial.texture, p);
        g.partial = {};
        ++g.stats.uploadedAhead;
    }
}

}  // namespace

void start(const std::string& listPath, const std::string& recordPath) {
    stop();
    g.running = true;
    g.recordPath = recordPath;
    // The decoders' libraries load once, here, not from two threads at once.
    IMG_Init(IMG_INIT_PNG);
    if (listPath.empty() || !Files::exists(listPath)) return;
    // The worker reads the lists and decodes the first screen's first pictures while the rest of the
    // engine starts; the game thread takes them when it first needs them (awaitLists).
    g.listPath = listPath;
    g.listsPending = true;
    g.worker = std::make_unique<Worker>();
    Job read;
    read.name = kListsJob;
    read.path = listPath;
    read.lists = true;
    g.inFlight.insert(kListsJob);
    g.worker->add(std::move(read));
}

void stop() {
    if (!g.running) return;
    // A worker stuck in a decode is left behind rather than waited for without end.
    if (g.worker && !g.worker->stopWithin(kLongestWait)) (void)g.worker.release();
    g.worker.reset();
    cancelPartial();
    for (auto& [name, p] : g.pictures) p.free();
    for (auto& [path, chunk] : g.sounds) Mix_FreeChunk(chunk.first);
    if (!g.recordPath.empty()) {
        record(g.screen, false, g.screen);
        if (!Files::write(g.recordPath, formatLists(g.recorded, g.recordedFirst)))
            logError("cannot write the screens' preload list " + g.recordPath);
    }
    g = State{};
}

namespace {
// The lists, waited for when the worker has not handed them over yet.
void awaitLists() {
    if (!g.listsPending || !g.worker) return;
    (void)g.worker->waitWhilePending(kListsJob, kLongestWait);
    collect();
    g.listsPending = false;   // a worker stuck on them: the screens run without lists until they come
}
}  // namespace

bool isRunning() { return g.running; }

void setAheadFrameGoal(double ms) { g.aheadFrameGoalMs = ms; }

void setReserveWhileUnder(double ms) { g.reserveWhileUnderMs = ms; }

void freeLater(DecodedPicture& p) {
    if (!p.surface) return;
    if (!g.worker) {
        p.free();
        return;
    }
    Job j;
    j.freeing.reset(p.surface, SDL_FreeSurface);
    p.surface = nullptr;
    g.worker->add(std::move(j));
}

std::string screenName() {
    Scene* s = Director::get().runningScene();
    return s && !s->children().empty() ? s->children().front()->className() : std::string();
}

void afterFrame(double frameBeganMs) {
    if (!g.running) return;
    awaitLists();
    collect();
    const std::string now = screenName();
    const bool entered = now != g.screen;
    if (!g.recordPath.empty()) record(now, entered, g.screen);
    if (entered) enter(now, frameBeganMs);
    // Textures the old scene kept through its transition can go once it is gone.
    const bool inTransition = Director::get().inTransition();
    if (g.wasInTransition && !inTransition) letGo();
    g.wasInTransition = inTransition;
    for (auto& [path, chunk] : g.sounds) AudioInternal::adopt(path, chunk.first, chunk.second);
    g.sounds.clear();
    uploadSome(frameBeganMs);
}

namespace {
// A job the game needs now: one the worker is decoding is waited for, for a while; one still waiting
// for its turn is called off, as decoding it here is quicker than waiting behind the others. False when
// the worker is still decoding it after kLongestWait.
bool needNow(const std::string& name) {
    if (!g.worker || !g.inFlight.count(name)) return true;
    bool waiting = false;
    for (const Job& off : g.worker->callOff([&](const Job& j) { return j.freeing || j.name != name; })) {
        g.inFlight.erase(off.name);
        waiting = true;
    }
    if (waiting) return true;
    // None of its name waits now: only the one at work is waited for.
    const bool done = g.worker->waitWhilePending(name, kLongestWait);
    collect();
    return done;
}
}  // namespace

DecodedPicture takePicture(const std::string& picture) {
    if (!g.running) return {};
    awaitLists();
    collect();
    if (!g.pictures.count(picture) && !needNow(picture)) {
        DecodedPicture late;
        late.late = true;
        return late;
    }
    auto it = g.pictures.find(picture);
    if (it == g.pictures.end()) return {};
    if (g.partial.name == picture) cancelPartial();   // wanted whole now: made at once by the caller
    DecodedPicture p = it->second;
    g.stats.waitingBytes -= p.bytes();
    g.pictures.erase(it);
    ++g.stats.taken;
    return p;
}

Mix_Chunk* takeSound(const std::string& path) {
    if (!g.running) return nullptr;
    awaitLists();
    collect();
    if (!g.sounds.count(path)) (void)needNow(path);
    auto it = g.sounds.find(path);
    if (it == g.sounds.end()) return nullptr;
    Mix_Chunk* c = it->second.first;
    g.sounds.erase(it);
    ++g.stats.taken;
    return c;
}

bool knownSize(const std::string& picture, int& w, int& h) {
    awaitLists();
    for (const auto& [screen, list] : g.lists)
        for (const Item& i : list.items)
            if (i.kind == Kind::Picture && i.name == picture && i.w > 0 && i.h > 0) {
                w = i.w;
                h = i.h;
                return true;
            }
    return false;
}

void notePicture(const std::string& picture, const Texture& t) {
    if (g.recordPath.empty() || t.isPlaceholder()) return;
    Item i;
    i.name = picture;
    i.w = t.width();
    i.h = t.height();
    g.frameNotes.push_back(i);
}

void noteSound(const std::string& file) {
    if (g.recordPath.empty()) return;
    Item i;
    i.kind = Kind::Sound;
    i.name = file;
    g.frameNotes.push_back(i);
}

Stats stats() {
    awaitLists();
    return g.stats;
}

void waitForWorker() {
    if (g.worker) g.worker->waitWhilePending("");
}

}  // namespace eng::preload
