#pragma once

#include "platform/HttpClient.h"

// HttpClient on libcurl. The transfer runs through curl's multi interface in
// short polls, so a cancel request is seen within about 50 ms even while
// curl waits for a connection or for data.
class CurlHttpClient : public HttpClient
{
public:
    CurlHttpClient();

    Response perform (const Request& request) override;
};
