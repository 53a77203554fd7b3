// The application's message handling as the drawing sees it: one call between nodes that lets
// pending events run. The window installs what that call does; by default it does nothing.
#pragma once

#include <functional>
#include <utility>

class TApplication {
public:
    void ProcessMessages()
    {
        if (message_handler_)
            message_handler_();
    }

    void SetMessageHandler(std::function<void()> handler) { message_handler_ = std::move(handler); }

private:
    std::function<void()> message_handler_;
};

inline TApplication Application;
