// CompileRun: compiler, then program, one QProcess at a time.
#include "app/gui/CompileRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace morvane {

namespace {

// Without the banner; errors and warnings with their places.
const QStringList kCompilerOptions = {QStringLiteral("-l-"), QStringLiteral("-vew")};

// A value containing '/' is taken as a path and must be executable; anything else is looked up in
// PATH. An empty result means not found.
QString resolveProgram(const QString& program) {
  if (program.contains(QLatin1Char('/'))) return QFileInfo(program).isExecutable() ? program : QString();
  return QStandardPaths::findExecutable(program);
}

}  // namespace

QString missingCompilerMessage(const QString& compiler) {
  return QStringLiteral(
             "The Free Pascal compiler '%1' was not found: install the Debian package fp-compiler "
             "(apt-get install fp-compiler).")
      .arg(compiler);
}

// An empty environment variable counts as unset.
CompileRun::CompileRun(QObject* parent) : QObject(parent) {
  const QString fromEnvironment = qEnvironmentVariable(kCompilerVariable);
  compiler_ = fromEnvironment.isEmpty() ? QString::fromLatin1(kDefaultCompiler) : fromEnvironment;
}

// Disconnecting first stops the kill from reaching processEnded, which would emit finished while
// the object is being destroyed.
CompileRun::~CompileRun() {
  if (process_) {
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished();
  }
}

// Only an identifier passes: "Hello" gives "Hello.pas", while "my-prog" or "" gives "program.pas".
QString CompileRun::sourceFileName(const QString& name) {
  static const QRegularExpression kPascalName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return (kPascalName.match(name).hasMatch() ? name : QStringLiteral("program")) + QStringLiteral(".pas");
}

bool CompileRun::start(const std::string& pascalText, const QString& name) {
  if (running()) return false;
  stopped_ = false;
  const QString fileName = sourceFileName(name);
  // Drops ".pas"; processEnded looks for the built program under this name in the folder.
  programName_ = fileName.chopped(4);
  // Replacing the pointer destroys the previous run's QTemporaryDir, which removes that folder by
  // default.
  folder_ = std::make_unique<QTemporaryDir>();
  // Set before the early failures below, so end() returns the stage to Idle and emits finished;
  // start still returns true because the run began and ended with a summary.
  stage_ = Stage::Compiling;
  if (!folder_->isValid()) {
    end(QStringLiteral("No temporary folder: ") + folder_->errorString());
    return true;
  }
  QFile file(folder_->filePath(fileName));
  // A short write counts as a failure.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(pascalText.data(), static_cast<qint64>(pascalText.size())) !=
          static_cast<qint64>(pascalText.size())) {
    end(QStringLiteral("%1 was not written: %2").arg(file.fileName(), file.errorString()));
    return true;
  }
  file.close();
  const QString compiler = resolveProgram(compiler_);
  if (compiler.isEmpty()) {
    end(missingCompilerMessage(compiler_));
    return true;
  }
  startProcess(compiler, kCompilerOptions + QStringList{fileName});
  return true;
}

void CompileRun::startProcess(const QString& program, const QStringList& arguments) {
  // The previous process goes through deleteLater, because this can run inside that process's own
  // finished handler.
  process_.reset(new QProcess);
  process_->setWorkingDirectory(folder_->path());
  // One channel, so compiler errors and program output arrive through a single signal, in order.
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardInputFile(QProcess::nullDevice());
  connect(process_.get(), &QProcess::readyReadStandardOutput, this, &CompileRun::forwardOutput);
  connect(process_.get(), &QProcess::finished, this, &CompileRun::processEnded);
  connect(process_.get(), &QProcess::errorOccurred, this, &CompileRun::processFailed);
  process_->start(program, arguments);
}

void CompileRun::forwardOutput() {
  if (!process_) return;
  const QByteArray bytes = process_->readAllStandardOutput();
  if (!bytes.isEmpty()) emit output(QString::fromLocal8Bit(bytes));
}

void CompileRun::processEnded(int exitCode, QProcess::ExitStatus status) {
  // Remaining output is read before the summary so the summary comes last.
  forwardOutput();
  if (stopped_) {
    end(QStringLiteral("[stopped]"));
  } else if (stage_ == Stage::Compiling) {
    const QString program = folder_->filePath(programName_);
    if (status != QProcess::NormalExit || exitCode != 0) {
      end(QStringLiteral("[the compiler failed: exit code %1]").arg(exitCode));
    } else if (!QFileInfo(program).isExecutable()) {
      end(QStringLiteral("[compiled; no program to run: the Pascal text is a unit]"));
    } else {
      stage_ = Stage::Running;
      // The finished compiler process must stop reaching these slots before it is replaced.
      process_->disconnect(this);
      startProcess(program, {});
    }
  } else if (status != QProcess::NormalExit) {
    end(QStringLiteral("[the program crashed]"));
  } else {
    end(QStringLiteral("[exit code %1]").arg(exitCode));
  }
}

void CompileRun::processFailed(QProcess::ProcessError error) {
  // When a process fails to start it never emits finished, so this is the only place that run can
  // end.
  if (error != QProcess::FailedToStart) return;  // the others end in finished
  if (stage_ == Stage::Compiling) {
    end(missingCompilerMessage(compiler_));
  } else {
    end(QStringLiteral("[the program did not start: %1]").arg(process_->errorString()));
  }
}

void CompileRun::stop() {
  // kill() leads to finished, and processEnded then reports "[stopped]".
  if (!process_ || stage_ == Stage::Idle) return;
  stopped_ = true;
  process_->kill();
}

// The only place that returns the stage to Idle; the folder stays until the next start replaces
// it.
void CompileRun::end(const QString& summary) {
  stage_ = Stage::Idle;
  if (process_) {
    process_->disconnect(this);
    process_.reset();
  }
  emit finished(summary);
}

}  // namespace morvane
