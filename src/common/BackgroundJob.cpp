/*
 * Runs a job's work on its own QThread and carries everything back to the window's thread through
 * one Shared block, held by shared_ptr by the job and by each JobControl. Its mutex guards the
 * cancel flag, the latest progress and the job pointer; its condition variable wakes pauses and
 * open questions. Each call to the window goes through post, which queues it on the job and drops
 * it once the destructor has cleared the pointer.
 */
#include "BackgroundJob.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct JobControl::Shared
{
    std::mutex lock;
    BackgroundJob* job = nullptr; // none once the job is being destroyed
    std::condition_variable wake;
    bool cancelled = false;
    bool progressPending = false;
    int value = 0;
    int maximum = 0;
    QString text;
};

JobControl::JobControl(std::shared_ptr<Shared> shared)
    : m_shared(std::move(shared))
{
}

void JobControl::progress(int value, int maximum, const QString& text)
{
    {
        const std::lock_guard<std::mutex> guard(m_shared->lock);
        m_shared->value = value;
        m_shared->maximum = maximum;
        m_shared->text = text;
        // An event already queued reads the newest values when it runs, so a burst of reports
        // posts only one event.
        if (m_shared->progressPending)
            return;
        m_shared->progressPending = true;
    }
    const std::shared_ptr<Shared> shared = m_shared;
    post([shared] {
        int value = 0, maximum = 0;
        QString text;
        {
            const std::lock_guard<std::mutex> guard(shared->lock);
            shared->progressPending = false;
            value = shared->value;
            maximum = shared->maximum;
            text = shared->text;
        }
        // Runs as an event of the job, so the job is there.
        emit shared->job->progressed(value, maximum, text);
    });
}

bool JobControl::cancelled() const
{
    const std::lock_guard<std::mutex> guard(m_shared->lock);
    return m_shared->cancelled;
}

std::function<bool()> JobControl::stopRequest() const
{
    const std::shared_ptr<Shared> shared = m_shared;
    return [shared] {
        const std::lock_guard<std::mutex> guard(shared->lock);
        return shared->cancelled;
    };
}

bool JobControl::pause(int milliseconds)
{
    std::unique_lock<std::mutex> guard(m_shared->lock);
    // wait_for with a predicate returns true when cancelled before the time ran out, hence the
    // negation; if the job was already cancelled, it returns false at once.
    return !m_shared->wake.wait_for(guard, std::chrono::milliseconds(milliseconds),
                                    [this] { return m_shared->cancelled; });
}

void JobControl::post(std::function<void()> show)
{
    // The job's object lives on the window's thread; a call posted to it is
    // dropped when it goes.
    const std::lock_guard<std::mutex> guard(m_shared->lock);
    if (m_shared->job)
        QMetaObject::invokeMethod(m_shared->job, std::move(show), Qt::QueuedConnection);
}

bool JobControl::askAndWait(std::function<void()> question)
{
    struct Reply
    {
        bool given = false;
    };
    auto reply = std::make_shared<Reply>();
    const std::shared_ptr<Shared> shared = m_shared;
    post([shared, reply, question] {
        question();
        const std::lock_guard<std::mutex> guard(shared->lock);
        reply->given = true;
        shared->wake.notify_all();
    });
    std::unique_lock<std::mutex> guard(m_shared->lock);
    // The destructor cancels after clearing the job pointer, so a question that post dropped still
    // ends this wait.
    m_shared->wake.wait(guard, [this, &reply] { return reply->given || m_shared->cancelled; });
    // A cancel given while the question was open wins over its answer, even
    // when the answer came first: the same outcome whichever thread woke first.
    return reply->given && !m_shared->cancelled;
}

BackgroundJob::BackgroundJob(QObject* owner)
    : QObject(owner)
    , m_shared(std::make_shared<JobControl::Shared>())
{
    m_shared->job = this;
}

BackgroundJob::~BackgroundJob()
{
    {
        const std::lock_guard<std::mutex> guard(m_shared->lock);
        m_shared->job = nullptr;
    }
    // The pointer is cleared before cancelling so that nothing the finishing work posts is queued
    // to the dying object; the thread is waited for before it is deleted.
    cancel();
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void BackgroundJob::cancel()
{
    const std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->cancelled = true;
    m_shared->wake.notify_all();
}

void BackgroundJob::launch(std::function<void(JobControl&)> work, std::function<void()> deliver)
{
    m_running = true;
    const std::shared_ptr<JobControl::Shared> shared = m_shared;
    // The thread keeps its own copy of the Shared block. The delivery is posted only after the
    // work returns, and like any post it is dropped when the job is gone.
    m_thread = QThread::create([shared, work, deliver] {
        JobControl control(shared);
        work(control);
        control.post([shared, deliver] {
            // `deliver` may close the owner and with it the job.
            const QPointer<BackgroundJob> job(shared->job);
            // This call runs only while the job exists; the QPointer then shows whether deliver
            // deleted it.
            job->m_running = false;
            deliver();
            if (job)
                job->deleteLater();
        });
    });
    m_thread->start();
}
