#pragma once

// What the audio trigger shows the editor: one element per graph step.
struct AudioTriggerGraphData
{
    struct Element
    {
        float level = 0.0f;     // peak level of the filtered detector input
        float detection = 0.0f; // onset signal: positive where it exceeded the threshold, negated where not
    };
};
