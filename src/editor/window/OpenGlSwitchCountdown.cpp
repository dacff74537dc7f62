#include "editor/window/OpenGlSwitchCountdown.h"

#include "editor/text/Texts.h"

OpenGlSwitchCountdown::OpenGlSwitchCountdown (PromptFactory factory, std::function<void (int)> answered)
    : promptFactory (std::move (factory)), onAnswer (std::move (answered))
{
}

OpenGlSwitchCountdown::~OpenGlSwitchCountdown()
{
    stopTimer();
    if (! finished && prompt != nullptr)
    {
        finished = true;   // a prompt closing now answers nobody
        prompt->close();
    }
}

juce::String OpenGlSwitchCountdown::countdownText (int n)
{
    return Texts::getInstance().openGlCountdown.format ({ { "countdown", juce::String (n) } });
}

void OpenGlSwitchCountdown::start()
{
    auto& texts = Texts::getInstance();
    const PromptTexts promptTexts { texts.openGlTitle.get(), texts.openGlQuestion.get(), texts.openGlButtonYes.get(),
                                    texts.openGlButtonNo.get(), countdownText (startCount) };

    // The prompt lives as long as this countdown, so its answer may call in.
    if (promptFactory)
        prompt = promptFactory (promptTexts, [this] (int result) { answer (result); });
    if (! finished)
        startTimer (tickMs);
}

void OpenGlSwitchCountdown::countDown()
{
    if (finished)
        return;

    --count;
    if (count >= 1)
    {
        if (prompt != nullptr)
            prompt->setCountdownText (countdownText (count));
        return;
    }
    answer (timedOut);
}

void OpenGlSwitchCountdown::answer (int result)
{
    if (finished)
        return;

    finished = true;
    stopTimer();
    // Closed, not deleted: the answer may come from inside the prompt.
    if (prompt != nullptr)
        prompt->close();
    if (onAnswer)
        onAnswer (result);
}
