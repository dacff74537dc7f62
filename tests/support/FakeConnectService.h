#pragma once

#include "support/TemporaryFolder.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// The connect service's stand-in (fake_connect_service.py beside this file)
// on 127.0.0.1 on a port the system picks, answering POSTs from a script
// (a JSON list of replies; the last repeats) and logging every request.
// With `https` it speaks TLS with a certificate of a throwaway authority
// made for this run (caFile()). Killed when the object goes, and ends by
// itself after a minute whatever happens to the test.
class FakeConnectService
{
public:
    struct Request
    {
        double time = 0;  // seconds, monotonic
        juce::String path;
        std::vector<std::pair<juce::String, juce::String>> fields;

        juce::String field (const juce::String& name) const
        {
            for (const auto& [key, value] : fields)
                if (key == name)
                    return value;
            return {};
        }
    };

    explicit FakeConnectService (const juce::String& scriptJson, bool https = false)
    {
        const auto& dir = folder.get();
        dir.getChildFile ("script.json").replaceWithText (scriptJson);
        juce::StringArray args { "python3", scriptFile().getFullPathName(),
                                 "--script", dir.getChildFile ("script.json").getFullPathName(),
                                 "--log", logFile().getFullPathName(),
                                 "--port-file", dir.getChildFile ("port").getFullPathName() };
        if (https)
        {
            dir.getChildFile ("tls").createDirectory();
            args.addArray ({ "--tls", dir.getChildFile ("tls").getFullPathName() });
        }
        if (! process.start (args, 0))
            return;

        for (int waited = 0; waited < 15000 && port == 0 && process.isRunning(); waited += 10)
        {
            port = dir.getChildFile ("port").loadFileAsString().getIntValue();
            if (port == 0)
                juce::Thread::sleep (10);
        }
        scheme = https ? "https" : "http";
    }

    ~FakeConnectService() { process.kill(); }

    bool isRunning() const { return port != 0; }

    juce::String address (const juce::String& path = "/connect_2022/v1.py") const
    {
        return scheme + "://127.0.0.1:" + juce::String (port) + path;
    }

    juce::String caFile() const { return folder.get().getChildFile ("tls/ca.pem").getFullPathName(); }

    std::vector<Request> requests() const
    {
        std::vector<Request> list;
        juce::StringArray lines;
        lines.addLines (logFile().loadFileAsString());
        for (const auto& line : lines)
        {
            const auto entry = juce::JSON::parse (line);
            if (! entry.isObject())
                continue;
            Request request;
            request.time = entry["t"];
            request.path = entry["path"].toString();
            if (const auto* fields = entry["fields"].getArray())
                for (const auto& pair : *fields)
                    request.fields.emplace_back (pair[0].toString(), pair[1].toString());
            list.push_back (std::move (request));
        }
        return list;
    }

private:
    static juce::File scriptFile()
    {
        return juce::File (TIDEWELL_TEST_DATA_DIR).getSiblingFile ("support").getChildFile ("fake_connect_service.py");
    }

    juce::File logFile() const { return folder.get().getChildFile ("requests.log"); }

    TemporaryFolder folder;
    juce::ChildProcess process;
    juce::String scheme { "http" };
    int port = 0;
};
