/*
 * Provides what the printer drivers have in common: access to the signing key, the signature of
 * generated files, and small helpers for numbers and tables. The key is read from its configured
 * file whenever it is needed, checked on the way, and handed either to the signer through a
 * callback or to a vendor library as a short-lived file. Report generation runs through one
 * sequence: clear the old file, let the driver write, check that it exists, sign on request. Key
 * buffers are overwritten with zeros once their content has been passed on.
 */
#include "ecf/UInterfaceECF.h"

#include "core/UPastaPrograma.h"
#include "core/UQuery.h"
#include "core/UString.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<TAbstractECF> ECFAtual;

namespace {

const QString kArqChave = QStringLiteral("qdnx.txt");

// Read from the settings at each call, so a changed path takes effect at the next signature. A
// blank setting ends up empty after trimming and is refused by LinhasChavePrivada.
QString CaminhoChavePrivada() {
  const QString padrao = QDir(PastaDoPrograma()).absoluteFilePath(QStringLiteral("ChavePrivadaEAD.pem"));
  return TConfigIni::GetInstance()
      ->LerValor(QStringLiteral("EAD"), QStringLiteral("ChavePrivada"), padrao)
      .toString()
      .trimmed();
}

[[noreturn]] void FalhaChave(const QString& motivo) {
  throw Exception(QStringLiteral("A chave privada do PAF-ECF não pôde ser lida: ") + motivo);
}

// The lines of the key file named by the setting, which must be a regular
// file of the running user that no one else may read or write.
QByteArrayList LinhasChavePrivada() {
  const QString caminho = CaminhoChavePrivada();
  if (caminho.isEmpty() || !QDir::isAbsolutePath(caminho))
    FalhaChave(QStringLiteral("o caminho do arquivo da chave ([EAD] ChavePrivada) deve ser absoluto."));
  const QByteArray nome = QFile::encodeName(caminho);
  // O_NOFOLLOW refuses a symbolic link as the last part of the path, and O_CLOEXEC keeps the
  // descriptor out of programs started meanwhile. The checks below use fstat on this descriptor,
  // so they apply to the very file that is read, even if the name is replaced in between.
  const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) FalhaChave(QStringLiteral("o arquivo da chave ([EAD] ChavePrivada) não existe ou não pode ser aberto."));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    FalhaChave(QStringLiteral("o arquivo da chave ([EAD] ChavePrivada) não é um arquivo comum."));
  }
  // The mask picks out the group and other bits: 0600 and 0400 give 0 and pass, 0640 leaves 040
  // and is refused. The descriptor is closed first because FalhaChave throws.
  if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ::close(fd);
    FalhaChave(QStringLiteral("o arquivo da chave ([EAD] ChavePrivada) deve pertencer ao usuário do programa e "
                              "só ele pode lê-lo (permissão 0600)."));
  }
  QFile f;
  QByteArray conteudo;
  // AutoCloseHandle hands fd over to f; when the open fails fd is still ours and is closed here.
  // The content then stays empty and the line count below rejects it, since splitting an empty
  // text gives one line.
  if (f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) conteudo = f.readAll();
  else ::close(fd);
  conteudo.replace("\r\n", "\n");
  QByteArrayList linhas = conteudo.trimmed().split('\n');
  conteudo.fill('\0');
  if (linhas.size() < 3) FalhaChave(QStringLiteral("o arquivo da chave ([EAD] ChavePrivada) não contém uma chave."));
  return linhas;
}

}  // namespace

TAbstractECF::TAbstractECF() {
  // The callback holds this object's address, so the object must stay where it was constructed;
  // the header deletes copying for the class.
  VOZaEAD.OnGetChavePrivada = [this](QByteArray& Chave) { GetChavePrivada(Chave); };
  ConfigIni = TConfigIni::GetInstance();
  CaminhoRelatorios = PastaComBarra(PastaDoPrograma()) + QStringLiteral("Relatorios/");
  QDir().mkpath(CaminhoRelatorios);
}

TAbstractECF::~TAbstractECF() {
  DeleteArqChave();
  fPastaChave.reset();
}

void TAbstractECF::GetChavePrivada(QByteArray& Chave) {
  QByteArrayList linhas = LinhasChavePrivada();
  // Joined without a final LF, unlike the file written by GetArqChave, where the last line has one
  // too.
  Chave = linhas.join('\n');
  for (QByteArray& l : linhas) l.fill('\0');
}

QString TAbstractECF::GetArqChave() {
  try {
    // The folder is created at the first request and reused by later ones; only the key file in it
    // comes and goes.
    if (!fPastaChave || !fPastaChave->isValid()) {
      fPastaChave = std::make_unique<QTemporaryDir>(QDir::temp().absoluteFilePath(QStringLiteral("tarv-ead-XXXXXX")));
      if (!fPastaChave->isValid()) throw Exception(QStringLiteral("Não foi possível criar a pasta temporária da chave."));
      QFile::setPermissions(fPastaChave->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    fArqChave = QDir(fPastaChave->path()).absoluteFilePath(kArqChave);
    // Removes what an earlier call left, since O_EXCL below fails on an existing file.
    // DeleteArqChave also clears fArqChave, which is why the path is set again afterwards.
    DeleteArqChave();
    fArqChave = QDir(fPastaChave->path()).absoluteFilePath(kArqChave);
    QByteArrayList linhas = LinhasChavePrivada();
    QByteArray conteudo;
    for (const QByteArray& l : linhas) conteudo += l + '\n';
    for (QByteArray& l : linhas) l.fill('\0');
    const QByteArray nome = QFile::encodeName(fArqChave);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw Exception(QStringLiteral("Não foi possível criar o arquivo temporário da chave."));
    qsizetype escritos = 0;
    // write may accept fewer bytes than asked, so the loop resumes at escritos. An error or a zero
    // count ends it, and the comparison after the loop notices the shortfall.
    while (escritos < conteudo.size()) {
      const ssize_t n = ::write(fd, conteudo.constData() + escritos, std::size_t(conteudo.size() - escritos));
      if (n <= 0) break;
      escritos += n;
    }
    conteudo.fill('\0');
    // close stands first in the condition so that the descriptor is released even after a short
    // write. Filling conteudo with zeros kept its size, so the comparison still holds.
    const bool ok = ::close(fd) == 0 && escritos == conteudo.size();
    if (!ok) {
      DeleteArqChave();
      throw Exception(QStringLiteral("Não foi possível gravar o arquivo temporário da chave."));
    }
    return fArqChave;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TAbstractECF.GetArqChave"), e));
  }
}

void TAbstractECF::DeleteArqChave() {
  if (!fArqChave.isEmpty()) QFile::remove(fArqChave);
  fArqChave.clear();
}

bool TAbstractECF::AssinaArquivo(const QString& arquivo) {
  try {
    VOZaEAD.AssinarArquivoComEAD(arquivo, true);
    DeleteArqChave();
    return true;
  } catch (const std::exception& e) {
    DeleteArqChave();
    throw Exception(Exception::Rethrown(QStringLiteral("TAbstractECF.AssinaArquivo"), e));
  }
}

// nInter is the minimum width of the whole result, not of the integer part, and extra decimals are
// cut, not rounded. 12.5 with 6 and 2: "12,5" gets zeros appended, "12" and "50" are joined to
// "1250" and padded to "001250". 1234.567 with 3 and 2 gives "123456", already wider than 3.
QString TAbstractECF::FormataNumero(Currency nValor, int nInter, int nDec) {
  try {
    // The shortest rendering of the amount with the decimal comma.
    QString texto = nValor.ToString(4);
    // Zeros are stripped only behind a comma; otherwise 100 would shrink to 1.
    if (texto.contains(QLatin1Char(','))) {
      while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
      if (texto.endsWith(QLatin1Char(','))) texto.chop(1);
    }
    if (!texto.contains(QLatin1Char(','))) texto += QStringLiteral(",00");
    texto += QStringLiteral("000000");
    texto = texto.left(50);
    const int virgula = int(texto.indexOf(QLatin1Char(',')));
    QString r = texto.left(virgula) + texto.mid(virgula + 1, nDec);
    return PreencherEsquerda(r, QStringLiteral("0"), nInter);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Daruma: Erro em FormataNumero"), e));
  }
}

void TAbstractECF::PreencheTipoPg(TQuery& dsTabela, const QString& campoCod, const QString& campoDesc) {
  try {
    const QStringList formas = GetFormasPagamento();
    for (int i = 0; i < formas.size(); ++i) {
      // The code is the position in the printer's list, so the first method is "00" and the
      // thirteenth "12".
      const QString codigo = PreencherEsquerda(QString::number(i), QStringLiteral("0"), 2);
      AcrescentarSeFalta(dsTabela, campoCod, codigo, false,
                         {{QStringLiteral("codTipoPg"), codigo}, {campoCod, codigo}, {campoDesc, formas[i]}});
    }
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("IntervfaceECF: Erro em PreencheTipoPg"), e));
  }
}

void TAbstractECF::PrepararArquivo(const QString& caminho) {
  if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
    throw Exception(QStringLiteral("Não foi possível substituir o arquivo \"%1\"; verifique se ele está aberto em outro programa.")
                        .arg(caminho));
}

void TAbstractECF::ConferirArquivo(const QString& caminho) {
  if (!QFileInfo(caminho).isFile())
    throw Exception(QStringLiteral("A impressora não gerou o arquivo \"%1\".").arg(caminho));
}

// The order matters: the signature goes into the finished file, so it comes after gerar and the
// check. An exception from gerar passes through unchanged, and nothing is signed.
QString TAbstractECF::GerarArquivo(const QString& nome, bool assinar,
                                   const std::function<void(const QString& caminho)>& gerar) {
  const QString caminho = CaminhoRelatorios + nome;
  PrepararArquivo(caminho);
  gerar(caminho);
  ConferirArquivo(caminho);
  if (assinar) AssinaArquivo(caminho);
  return caminho;
}

bool TAbstractECF::AcrescentarSeFalta(TQuery& ds, const QString& campoChave, const QString& chave, bool ignorarCaixa,
                                      const QList<QPair<QString, QString>>& valores) {
  if (ds.Locate(campoChave, chave, ignorarCaixa ? TLocateOptions(TLocateOption::loCaseInsensitive) : TLocateOptions()))
    return false;
  ds.Append();
  // valores has to include campoChave itself, or the next call would not find this row and would
  // append it again.
  for (const auto& [campo, valor] : valores) ds.FieldByName(campo).SetAsString(valor);
  ds.Post();
  return true;
}
