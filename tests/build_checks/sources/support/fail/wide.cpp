// Its size differs between the builds.
long Wide() {
    return 0;
}
