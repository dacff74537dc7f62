#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

// The confirmation that follows switching OpenGL drawing on: it asks whether
// the picture looks right and counts down from 10 once a second; the answer
// is 0 (yes), 1 (no), 2 when the countdown ran out, or negative when the
// question was closed some other way. The question itself is shown by a
// Prompt that the editor's dialogs make; the countdown only updates its text
// and closes it. Message thread; owned by the editor.
class OpenGlSwitchCountdown : private juce::Timer
{
public:
    static constexpr int startCount = 10;
    static constexpr int tickMs = 1000;

    enum Answer : int
    {
        yes = 0,
        no = 1,
        timedOut = 2
    };

    struct PromptTexts
    {
        juce::String title, question, yesButton, noButton, countdown;
    };

    // The shown question: 416 x 164, the title, the question, the countdown
    // text in its "FRONT" element and the two buttons (index 0 and 1).
    class Prompt
    {
    public:
        virtual ~Prompt() = default;
        virtual void setCountdownText (const juce::String& text) = 0;
        virtual void close() = 0;
    };

    // Shows the question and returns it; the prompt reports a button index
    // (or -1) through `answer`, at most once.
    using PromptFactory = std::function<std::unique_ptr<Prompt> (const PromptTexts& texts, std::function<void (int)> answer)>;

    // `onAnswer` runs once, after the timer stopped and the prompt was asked
    // to close; it must not delete the countdown.
    OpenGlSwitchCountdown (PromptFactory promptFactory, std::function<void (int)> onAnswer);
    ~OpenGlSwitchCountdown() override;

    // Shows the prompt and starts counting.
    void start();

    // One second passed (the timer's tick).
    void countDown();

    // The prompt's answer, or 2 from the countdown.
    void answer (int result);

    int getCount() const { return count; }
    Prompt* getPrompt() const { return prompt.get(); }
    bool isFinished() const { return finished; }

    // The countdown text for a count.
    static juce::String countdownText (int count);

private:
    void timerCallback() override { countDown(); }

    PromptFactory promptFactory;
    std::function<void (int)> onAnswer;
    std::unique_ptr<Prompt> prompt;
    int count = startCount;
    bool finished = false;
};
