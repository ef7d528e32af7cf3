#pragma once
// Shared set-up of the start-up and edition chooser tests: a fixture program
// folder, a settings store of the test's own, and the start-up state put
// back to what a fresh process has.
#include "platform/DesignFonts.h"
#include "main/Globals.h"
#include "platform/AppTitle.h"
#include "platform/Forms.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installDesignFontSubstitutes();
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // The private runtime folder (where a deciphered textbook lives) of
        // the test's own: a new temporary folder is 0700, as it must be.
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        resetSettingsStore();
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
        tesserin::resetSharedState();
    }

    void TearDown() override
    {
        // The start gives the program its end hook; it is the test's no more.
        setEndHook(nullptr);
        Forms::clear();
        setAppTitle(QStringLiteral("Velbrio！シリーズ"));
        tesserin::resetSharedState();
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
        if (m_previousRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
        resetSettingsStore();
    }

    // An edition folder "_<code>" in the program folder, nothing inside.
    void makeEditionFolder(const QString &code)
    {
        ASSERT_TRUE(QDir().mkpath(program.file(QStringLiteral("_") + code)));
    }

    QString setting(const char *application, const char *key)
    {
        return ReadSetting(QString::fromUtf8(application), QStringLiteral("Settings"), QString::fromUtf8(key),
                           QStringLiteral("<absent>"));
    }

    fixtures::ProgramFolder program;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
    QByteArray m_previousConfig;
    QByteArray m_previousRuntime;
};
