#pragma once
// A host that only notes the requests it is asked, one line each: the operation and its first
// argument ("showVideo B", "upLoadData tips_free").
#include <string>
#include <vector>

#include "platform/host/HostChannel.h"

struct NotingHost : HostChannel::Host {
    std::vector<std::string>* requests;
    explicit NotingHost(std::vector<std::string>& out) : requests(&out) {}
    void request(const std::string& operation, const std::vector<std::string>& args,
                 HostChannel::Reply) override {
        requests->push_back(args.empty() ? operation : operation + " " + args[0]);
    }
};
