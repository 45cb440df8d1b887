#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QThread;

// What a job's work may do from its own thread: report progress, see whether
// it was cancelled, wait without holding up the window, and hand something
// to the window's thread.
class JobControl
{
public:
    struct Shared;
    explicit JobControl(std::shared_ptr<Shared> shared);

    // The latest value wins: a burst of reports reaches the window as one.
    void progress(int value, int maximum, const QString& text = {});
    bool cancelled() const;
    // A check the core's long functions take as their StopRequest.
    std::function<bool()> stopRequest() const;
    // Waits on the work's thread; false when the job was cancelled meanwhile.
    bool pause(int milliseconds);
    // Runs `show` on the window's thread without waiting for it.
    void post(std::function<void()> show);
    // Runs `question` on the window's thread and waits for its answer;
    // `whenCancelled` when the job was cancelled before it came or while the
    // question was open.
    template <typename T> T ask(std::function<T()> question, T whenCancelled)
    {
        auto answer = std::make_shared<std::optional<T>>();
        const bool answered = askAndWait([answer, question] { answer->emplace(question()); });
        return answered && *answer ? **answer : whenCancelled;
    }

private:
    bool askAndWait(std::function<void()> question);

    std::shared_ptr<Shared> m_shared;
};

// Work run on a thread of its own while the window's thread goes on with its
// events: no nested event loop, no polling. Progress arrives as the signal
// `progressed`, the result as a call of `done` on the thread that started the
// job. The job belongs to its owner: closing the owner cancels the work,
// waits for it to end and drops its result.
class BackgroundJob : public QObject
{
    Q_OBJECT

public:
    template <typename T>
    static BackgroundJob* start(QObject* owner, std::function<T(JobControl&)> work,
                                std::function<void(const T&)> done)
    {
        auto* job = new BackgroundJob(owner);
        auto result = std::make_shared<std::optional<T>>();
        job->launch([result, work](JobControl& control) { result->emplace(work(control)); },
                    [result, done] { done(**result); });
        return job;
    }
    ~BackgroundJob() override;

    // Asks the work to stop; its result still arrives.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void progressed(int value, int maximum, const QString& text);

private:
    explicit BackgroundJob(QObject* owner);
    void launch(std::function<void(JobControl&)> work, std::function<void()> deliver);

    std::shared_ptr<JobControl::Shared> m_shared;
    QThread* m_thread = nullptr;
    bool m_running = false;
};
