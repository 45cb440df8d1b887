#pragma once

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <optional>

// Long work of the maintenance windows runs on a thread of its own while the
// window keeps painting; its progress reaches the window as queued calls.
namespace BackgroundJob {

// Runs `work` on a new thread and returns its result; the caller's event loop
// keeps running meanwhile, so the caller must keep its window from closing.
template <typename T> T run(std::function<T()> work)
{
    std::optional<T> result;
    QEventLoop loop;
    QThread* thread = QThread::create([&result, &work] { result.emplace(work()); });
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    delete thread;
    return std::move(*result);
}

// A callback, safe to call from the work's thread, that hands each value to
// `show` on the receiver's thread.
template <typename Value>
std::function<void(const Value&)> onReceiverThread(QObject* receiver, std::function<void(const Value&)> show)
{
    QPointer<QObject> guard(receiver);
    return [guard, show](const Value& value) {
        if (guard)
            QMetaObject::invokeMethod(
                guard, [show, value] { show(value); }, Qt::QueuedConnection);
    };
}

} // namespace BackgroundJob
