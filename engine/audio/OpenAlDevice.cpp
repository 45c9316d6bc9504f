/*
 * Plays clips through OpenAL, either on the default output or on a loopback device whose mix the
 * caller pulls with Render. Both ways of opening share MakeContext, which makes the context
 * current for the AL calls that follow and looks up the filter functions. Each source is recorded
 * together with its low-pass filter, and each clip's samples are uploaded once and reused. Where
 * the filter extension is absent, sounds play without the high-frequency cut.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {

// The filter calls of the effects extension are reached through the library's own lookup.
struct OpenAlDevice::Efx {
    // These stay null where the extension is absent, and ok() holds only when all four were found.
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    bool ok() const { return genFilters && deleteFilters && filteri && filterf; }
};

namespace {

ALCdevice* AsDevice(void* d) {
    return static_cast<ALCdevice*>(d);
}

// ALSA's error reports, dropped.
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The library's own log lines, and ALSA's under it (a line for every output it tries and
// cannot open), would repeat what the caller reports in one line. A log level the user asked
// for keeps both.
void QuietLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (std::getenv("ALSOFT_LOGLEVEL")) return;
        // Has to happen before the library is first used, as it reads the variable when it starts
        // up; both ways of opening therefore call this function first.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // Where ALSA is there at all it is loaded with the library; the handle is kept, so the
        // handler stays valid for the run.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        const auto set =
            alsa ? reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
        // Without ALSA, or without this function in it, there is nothing to silence.
        if (set) set(&DropAlsaError);
    });
}

template <class F>
F Proc(const char* name) {
    return reinterpret_cast<F>(alGetProcAddress(name));
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault(std::string& error) {
    QuietLibraryLog();
    // Owned from the start, so on any early return the destructor closes whatever was opened.
    std::unique_ptr<OpenAlDevice> device(new OpenAlDevice());
    device->device_ = alcOpenDevice(nullptr);
    if (!device->device_) {
        error = "no audio output device";
        return nullptr;
    }
    // No attributes: the library picks the format, and the rate it settled on is read back below.
    if (!device->MakeContext(nullptr, error)) return nullptr;
    ALCint rate = 0;
    alcGetIntegerv(AsDevice(device->device_), ALC_FREQUENCY, 1, &rate);
    device->sampleRate_ = rate;
    const ALCchar* name = alcGetString(AsDevice(device->device_), ALC_DEVICE_SPECIFIER);
    device->name_ = name ? name : "";
    return device;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, std::string& error) {
    QuietLibraryLog();
    // Asked with a null device, because the extension is what makes it possible to open one.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "the audio library has no loopback device";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    std::unique_ptr<OpenAlDevice> device(new OpenAlDevice());
    device->device_ = open ? open(nullptr) : nullptr;
    if (!device->device_) {
        error = "cannot open a loopback audio device";
        return nullptr;
    }
    device->loopback_ = true;
    device->sampleRate_ = sampleRate;
    device->name_ = "loopback";
    // Plain stereo without head-related filtering, so what is measured is the mix itself.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!device->MakeContext(attributes, error)) return nullptr;
    return device;
}

bool OpenAlDevice::MakeContext(const int* attributes, std::string& error) {
    context_ = alcCreateContext(AsDevice(device_), attributes);
    // Both steps count as one: a context that cannot be made current is of no use, since AL calls
    // act on the current one.
    if (!context_ || !alcMakeContextCurrent(static_cast<ALCcontext*>(context_))) {
        error = "cannot start the audio device";
        return false;
    }
    efx_ = std::make_unique<Efx>();
    // The lookup comes after the context is current, and the pointers are used only through it.
    if (alcIsExtensionPresent(AsDevice(device_), "ALC_EXT_EFX")) {
        efx_->genFilters = Proc<LPALGENFILTERS>("alGenFilters");
        efx_->deleteFilters = Proc<LPALDELETEFILTERS>("alDeleteFilters");
        efx_->filteri = Proc<LPALFILTERI>("alFilteri");
        efx_->filterf = Proc<LPALFILTERF>("alFilterf");
    }
    // Distance plays no part in loudness, so a source's gain is just what Apply sets.
    alDistanceModel(AL_NONE);
    return true;
}

OpenAlDevice::~OpenAlDevice() {
    if (context_) {
        for (const auto& [source, filter] : filters_) {
            alDeleteSources(1, &source);
            efx_->deleteFilters(1, &filter);
        }
        // Buffers go after the sources, as OpenAL refuses to delete a buffer that a source still
        // uses.
        for (const auto& [clip, entry] : buffers_)
            alDeleteBuffers(1, &entry.second);
        // A context has to be released as the current one before it is destroyed, and destroyed
        // before its device is closed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(AsDevice(device_));
}

unsigned OpenAlDevice::CreateSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    // Every sound of the game is heard from the listener's own place.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // At zero offset from the listener, a mono clip is heard equally on both sides.
    alSource3f(source, AL_POSITION, 0, 0, 0);
    ALuint filter = 0;
    if (efx_->ok()) {
        efx_->genFilters(1, &filter);
        efx_->filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    // Recorded even when the filter is 0, meaning none, because this map is also the list of
    // sources that DeleteSource and the destructor go by.
    filters_[source] = filter;
    return source;
}

void OpenAlDevice::DeleteSource(unsigned source) {
    const auto found = filters_.find(source);
    // A source that is unknown or already deleted is ignored.
    if (found == filters_.end()) return;
    alSourceStop(source);
    alDeleteSources(1, &source);
    // The source goes first, so the filter is no longer attached to anything when it is deleted.
    if (found->second) efx_->deleteFilters(1, &found->second);
    filters_.erase(found);
}

unsigned OpenAlDevice::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    const auto found = buffers_.find(clip.get());
    // Found by the clip's address, so several sources playing one clip share a buffer, while two
    // clips with equal samples get one each.
    if (found != buffers_.end()) return found->second.second;
    // Makes the samples now if no one has yet, so the first play of a clip that was not preloaded
    // waits here.
    const AudioClip::Samples& samples = clip->data();
    std::vector<ALshort> pcm(samples.size());
    // Relies on the clip holding its samples to [-1, 1]: 1 becomes 32767, -1 becomes -32767 and
    // 0.5 becomes 16384, so none overflows 16 bits.
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float s) { return static_cast<ALshort>(std::lround(s * 32767.0f)); });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->frequency());
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenAlDevice::Restart(unsigned source, const std::shared_ptr<AudioClip>& clip, bool play) {
    alSourceStop(source);
    // The old buffer can be taken off only once the source has stopped. Detaching it also means
    // that a null or empty clip leaves nothing behind to play.
    alSourcei(source, AL_BUFFER, 0);
    if (!clip || clip->samples() == 0) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    // With play false the clip is still uploaded and attached, but stays silent.
    if (play) alSourcePlay(source);
}

void OpenAlDevice::Apply(unsigned source, const SourceState& state) {
    // OpenAL rejects a negative gain and would keep the previous one.
    alSourcef(source, AL_GAIN, std::max(0.0f, state.gain));
    alSourcef(source, AL_PITCH, state.pitch);
    alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
    const auto found = filters_.find(source);
    if (found == filters_.end() || !found->second) return;
    efx_->filterf(found->second, AL_LOWPASS_GAIN, 1.0f);
    efx_->filterf(found->second, AL_LOWPASS_GAINHF, std::clamp(state.lowpassGainHF, 0.0f, 1.0f));
    // Attaching copies the filter's settings into the source, so it must be done again after every
    // change; altering the filter alone would not be heard.
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(found->second));
}

bool OpenAlDevice::IsSourcePlaying(unsigned source) const {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Initial, paused and stopped sources all count as not playing.
    return state == AL_PLAYING;
}

void OpenAlDevice::Render(float* interleaved, int frames) {
    // On a real output the library does the rendering itself, so the call does nothing and leaves
    // the caller's buffer as it was.
    if (!loopback_ || frames <= 0) return;
    static const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Each frame is a left and a right sample, so 480 frames need room for 960 floats.
    render(AsDevice(device_), interleaved, frames);
}

}  // namespace engine
