/*
 * Tells the user where the price file belongs, asks for a place and has TTerminalGertec write into
 * the folder of the answer. A cancelled dialog ends the entry before anything is written. The
 * writer's result and a thrown Exception both end in a message box, so neither reaches the menu.
 */
#include "devices/forms/UGertec.h"

#include "core/Dialogos.h"
#include "devices/uTerminalGertec.h"
#include "voza/base/Exception.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

namespace {

const char* const kPastaServUni = "C:\\Program Files (x86)\\Gertec\\ServUni2\\BD";

}  // namespace

std::function<bool(QWidget* pai, const QString& proposto, QString& arquivo)>& SalvarArquivoGertec() {
  // One static function, returned by reference: assigning through it replaces the dialog for the
  // rest of the process. An empty name means cancelled and leaves arquivo untouched.
  static std::function<bool(QWidget*, const QString&, QString&)> f = [](QWidget* pai, const QString& proposto,
                                                                           QString& arquivo) {
    const QString escolhido = QFileDialog::getSaveFileName(pai, QString(), proposto);
    if (escolhido.isEmpty()) return false;
    arquivo = escolhido;
    return true;
  };
  return f;
}

void GerarArquivoGertec(QWidget* APai, QSqlDatabase AConexao) {
  const QString titulo = QStringLiteral("Gertec");
  Mensagem(QStringLiteral("O arquivo deve ser salvo dento de uma pasta específica do sistema ServUni.\r"
                          "Normalmente esta pasta se encontra em: ") +
               QString::fromLatin1(kPastaServUni),
           titulo, MB::OK | MB::ICONINFORMATION);
  QString arquivo;
  if (!SalvarArquivoGertec()(APai, QString::fromLatin1(kPastaServUni) + QStringLiteral("\\PRICETAB"), arquivo)) return;
  QString pasta = QFileInfo(arquivo).absolutePath();
  // A drive root such as "C:/" already ends in a slash, while "C:/BD" does not; the test keeps the
  // slash single.
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  try {
    TTerminalGertec gertec(AConexao);
    const TReturnBoolean r = gertec.Salvar(pasta);
    Mensagem(r.Mensage, titulo, MB::OK | (r.HasError ? MB::ICONERROR : MB::ICONINFORMATION));
  } catch (const Exception& e) {
    Mensagem(e.Message(), titulo, MB::OK | MB::ICONERROR);
  }
}
