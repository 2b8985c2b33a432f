#pragma once
// What the audio files share among themselves and nobody else needs.

#include "engine/audio/Audio.h"

namespace engine {
class AudioClip;
namespace audio_detail {

void RegisterClip(AudioClip* clip);
void UnregisterClip(AudioClip* clip);
// Starts the clip on the channel (looping or once); false (logged) when it
// cannot play.
bool PlayOnChannel(const ChannelLease& lease, const AudioClip& clip, bool loop);

}  // namespace audio_detail
}  // namespace engine
