#pragma once

class AudioMath;

// Base of the small maths services that hang off AudioMath. Instance-wide;
// constructed and destroyed on the message thread.
class AbstractAudioMath
{
public:
    explicit AbstractAudioMath (AudioMath& math) : audioMath (math) {}
    virtual ~AbstractAudioMath() = default;

    AudioMath& getAudioMath() const noexcept { return audioMath; }

private:
    AudioMath& audioMath;
};
