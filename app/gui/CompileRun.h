// CompileRun: Tools > Compile and run. The Pascal text goes into a temporary folder
// of its own (nothing is written beside the user's files), `fpc` builds it there
// and the program runs there with no standard input, both asynchronously: their
// output arrives through `output`, and `finished` tells how the run ended. stop()
// ends the compiler or the program.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace morvane {

class CompileRun : public QObject {
  Q_OBJECT

 public:
  // The environment variable that names the compiler to run instead of `fpc`.
  static constexpr const char* kCompilerVariable = "MORVANE_FPC_COMPILER";
  static constexpr const char* kDefaultCompiler = "fpc";

  explicit CompileRun(QObject* parent = nullptr);
  ~CompileRun() override;

  // The compiler program: a path, or a name looked up in PATH.
  void setCompiler(const QString& compiler) { compiler_ = compiler; }
  const QString& compiler() const noexcept { return compiler_; }

  // Starts building the text as NAME.pas (an unsafe or empty name becomes
  // "program"); false while a run is under way.
  bool start(const std::string& pascalText, const QString& name);
  void stop();
  bool running() const noexcept { return stage_ != Stage::Idle; }

  // The file name the text is written to for a unit or program name.
  static QString sourceFileName(const QString& name);

 signals:
  void output(const QString& text);
  // The last line of the pane: the program's exit code, or why nothing ran.
  void finished(const QString& summary);

 private:
  enum class Stage { Idle, Compiling, Running };

  void startProcess(const QString& program, const QStringList& arguments);
  void processEnded(int exitCode, QProcess::ExitStatus status);
  void processFailed(QProcess::ProcessError error);
  void end(const QString& summary);
  void forwardOutput();

  // A process is deleted from the event loop: it may end inside its own signal.
  struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
  };

  QString compiler_;
  Stage stage_ = Stage::Idle;
  bool stopped_ = false;
  QString programName_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<QProcess, LaterDeleter> process_;
};

// The message when the compiler cannot be found or started.
QString missingCompilerMessage(const QString& compiler);

}  // namespace morvane
